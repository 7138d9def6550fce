// publishing/NoInternetButton.h — the no-connection message's dismiss button: a click on the
// button on its object hides the message.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;

class NoInternetButton : public Component {
public:
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> button;
    EventSubscription click;
};
