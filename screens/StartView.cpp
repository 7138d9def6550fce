// screens/StartView.cpp — total points and the back key on the start menu.
#include "screens/StartView.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "progression/ScoreSource.h"
#include "progression/ScoreSource.h"
#include "screens/ViewController.h"

// Shows the total points as text, 0 when there is no score source, and opens the exit popup when
// the back key is pressed on the start menu.
void StartView::UpdateView() {
    ScoreSource* score = ScoreSource::Current();
    if (totalPointsText) totalPointsText->SetText(std::to_string(score ? score->TotalPoints() : 0));
}

void StartView::Update() {
    if (!Input::BackKeyDown()) return;
    GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->GameState() != GameState::Start) return;
    if (views->CurrentPopupViewState() != PopupViewState::None) return;
    // Like an open popup of the game's own, an external one keeps the exit question from opening
    // on top.
    if (ViewController::IsExternalPopupActive()) return;
    views->ShowPopupView(PopupViewState::Exit);
}
