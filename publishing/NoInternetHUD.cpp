// publishing/NoInternetHUD.cpp — showing, hiding and the back key.
#include "publishing/NoInternetHUD.h"

#include "engine/input/Input.h"
#include "flow/GameErrors.h"

// Shows and hides one panel and keeps two flags: isActive follows the panel at once, while
// wasActiveLastFrame is cleared by a routine at the end of the hiding frame.
void NoInternetHUD::Awake() {
    ControllerBehaviour<NoInternetHUD>::Awake();
    if (messagePanel) messagePanel->SetActive(false);
}

void NoInternetHUD::Show() {
    // A clear still pending from a Hide earlier in this frame would otherwise drop the flag while
    // the panel shows again.
    StopRoutine(clearing);
    if (messagePanel) messagePanel->SetActive(true);
    isActive = true;
    wasActiveLastFrame = true;
}

void NoInternetHUD::Hide() {
    if (!isActive) return;
    if (messagePanel) messagePanel->SetActive(false);
    isActive = false;
    clearing = StartRoutine(ClearAtEndOfFrame());
}

Routine NoInternetHUD::ClearAtEndOfFrame() {
    co_await EndOfFrame();
    wasActiveLastFrame = false;
}

void NoInternetHUD::Update() {
    if (isActive && Input::BackKeyDown()) Hide();
}

void NoInternetHUD::Initialize() { throw NotImplementedError(); }
void NoInternetHUD::Enable() { throw NotImplementedError(); }
void NoInternetHUD::Disable() { throw NotImplementedError(); }
