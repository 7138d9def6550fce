// screens/PopupShellView.cpp — how each of these popups closes, and its back-key rule.
#include "screens/PopupShellView.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "flow/GameStateAction.h"
#include "screens/ViewController.h"

namespace {

GameState CurrentGameState() {
    GameController* game = GameController::Instance();
    return game ? game->GameState() : GameState::Loading;
}

}  // namespace

void PopupShellView::SwitchToStartMenu() {
    if (isClosedOnResults) return;
    isClosedOnResults = true;
    if (GameStateAction* action = GetGameObject().GetComponentInChildren<GameStateAction>(true)) {
        action->SwitchGameState();
    }
}

void PopupShellView::Close() {
    ViewController* views = ViewController::Instance();
    if (!views) return;
    const bool onResults = CurrentGameState() == GameState::Score;
    switch (popupViewState) {
        case PopupViewState::SkinUnlock:
            if (onResults) {
                SwitchToStartMenu();
            } else {
                views->HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
            }
            break;
        case PopupViewState::IronTube:
            if (onResults) {
                SwitchToStartMenu();
            } else {
                views->HidePopupView();
            }
            break;
        default:
            views->HidePopupView();
            break;
    }
}

bool PopupShellView::IsBackKeyHandled() const {
    const ViewController* views = ViewController::Instance();
    if (!views) return false;
    // The press that closes the no-connection notice does nothing else.
    if (ViewController::IsExternalPopupActive()) return false;
    const GameState state = CurrentGameState();
    const bool onStart = state == GameState::Start;
    const bool onStartOrResults = onStart || state == GameState::Score;
    const PopupViewState current = views->CurrentPopupViewState();
    switch (popupViewState) {
        case PopupViewState::Skins:
            return onStart && (current == PopupViewState::Skins || views->IsPopupViewActive(PopupViewState::Skins)) &&
                   !views->IsPopupViewActive(PopupViewState::SkinUnlock);
        case PopupViewState::SkinUnlock: return onStartOrResults && current == PopupViewState::SkinUnlock;
        default: return false;
    }
}

void PopupShellView::Update() {
    if (Input::BackKeyDown() && IsBackKeyHandled()) Close();
}
