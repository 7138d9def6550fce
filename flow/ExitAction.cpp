// flow/ExitAction.cpp — the exit popup's back key and exit button.
#include "flow/ExitAction.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"

// Polls the back key each frame and asks the flow to hide the popup, provided a game controller
// exists and is in the Start state.
void ExitAction::Update() {
    GameController* game = GameController::Instance();
    if (game && game->GameState() == GameState::Start && Input::BackKeyDown()) HideView();
}

void ExitAction::HideView() { GameFlow::Run(FlowStep::ViewHidePopup); }

void ExitAction::ExitGame() { Application::Quit(); }
