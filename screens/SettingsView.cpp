// screens/SettingsView.cpp — the back key on the settings popup.
#include "screens/SettingsView.h"

#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "screens/AudioAction.h"
#include "screens/ButtonsController.h"
#include "screens/ViewController.h"

// Enabling the popup runs the base class first and then redraws the switches and links, so they
// match the current settings at each showing. Each frame the back key is tested against the game
// state and the current popup before the popup is hidden.
void SettingsView::Enable(bool isInstant) {
    ViewBehaviour::Enable(isInstant);
    UpdateView();
}

void SettingsView::UpdateView() {
    for (const Ref<AudioAction>& audioSwitch : switches) {
        if (audioSwitch) audioSwitch->ShowState();
    }
    if (linkColumn) linkColumn->ShowPrivacyButtons();
}

bool SettingsView::IsBackKeyHandled() {
    const GameController* game = GameController::Instance();
    const ViewController* views = ViewController::Instance();
    return game && views && game->GameState() == GameState::Start &&
           views->CurrentPopupViewState() == PopupViewState::Settings && !ViewController::IsExternalPopupActive();
}

void SettingsView::Update() {
    // The key is tested first, so the controllers are looked up only in a frame where it went
    // down.
    if (!Input::BackKeyDown() || !IsBackKeyHandled()) return;
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}
