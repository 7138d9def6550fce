// publishing/MoreApps.h — the more-games button (on the object of a Button): hidden until the
// services are ready, then a click shows the more-games card while the button waits, not
// clickable, for it to close.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;

class MoreApps : public Component {
public:
    void OnClick();
    bool IsInteractable() const { return isInteractable; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();
    void SetInteractable(bool value);

    bool isInteractable = true;
    Ref<Button> button;
    EventSubscription readySubscription;
    EventSubscription click;
};
