// publishing/NoInternetHUD.h — the no-connection message: a full-screen panel the player
// dismisses with its button or the back key. Screens count it as an open external pop-up
// while it shows and for the rest of the frame that hid it, so one back press does not also
// close the screen below.
#pragma once

#include "engine/core/GameObject.h"
#include "flow/ControllerBehaviour.h"

class NoInternetHUD : public ControllerBehaviour<NoInternetHUD> {
public:
    Ref<GameObject> messagePanel;  // the panel, shown and hidden as a whole (set by the scene)

    // Shows the panel; showing it again while it shows changes nothing.
    void Show();
    // Hides the panel; nothing when it is not showing.
    void Hide();

    bool IsActive() const { return isActive; }
    // Showing during this frame: stays true until the end of the frame in which it was hidden.
    bool WasActiveLastFrame() const { return wasActiveLastFrame; }

    // The game controller never drives this controller.
    void Initialize() override;
    void Enable() override;
    void Disable() override;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine ClearAtEndOfFrame();

    bool isActive = false;
    bool wasActiveLastFrame = false;
    RoutineHandle clearing;
};
