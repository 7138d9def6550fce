// screens/SettingsView.cpp — the back key on the settings popup.
#include "screens/SettingsView.h"

#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "screens/ViewController.h"

bool SettingsView::IsBackKeyHandled() {
    const GameController* game = GameController::Instance();
    const ViewController* views = ViewController::Instance();
    return game && views && game->GameState() == GameState::Start &&
           views->CurrentPopupViewState() == PopupViewState::Settings && !ViewController::IsExternalPopupActive();
}

void SettingsView::Update() {
    if (!Input::BackKeyDown() || !IsBackKeyHandled()) return;
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}
