// flow/PauseAction.cpp — back-key pausing during a race.
#include "flow/PauseAction.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"

// Watches for the back key in the Race state and flips between paused and running, keeping the
// pause popup in step with the game.
void PauseAction::Update() {
    GameController* game = GameController::Instance();
    if (!game || game->GameState() != GameState::Race) return;
    // The editor flag can only add permission; with the back-button flag on it changes nothing.
    const bool allowed = (isEditorPauseEnabled && Application::IsEditor()) || isBackButtonPauseEnabled;
    if (allowed && Input::BackKeyDown()) TogglePause();
}

void PauseAction::TogglePause() {
    GameController* game = GameController::Instance();
    if (!game) return;
    if (game->IsGamePaused()) {
        game->UnpauseGame();
        GameFlow::Run(FlowStep::ViewHidePopup);
    } else {
        game->PauseGame();
        GameFlow::Run(FlowStep::ViewShowPausePopup);
    }
}
