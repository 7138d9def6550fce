// publishing/MoreApps.h — the more-games button: hidden until the services are ready, then a
// click shows the more-games card while the button waits, not clickable, for it to close.
// The button widget forwards its clicks to OnClick and mirrors IsInteractable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class MoreApps : public Component {
public:
    void OnClick();
    bool IsInteractable() const { return isInteractable; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();

    bool isInteractable = true;
    EventSubscription readySubscription;
};
