// screens/StaticTutorialView.cpp — closing the how-to-play popup.
#include "screens/StaticTutorialView.h"

#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "screens/ViewController.h"

// Hides the open popup on request, and on the back key only while the game is in its Start state;
// without a controller nothing happens.
void StaticTutorialView::Close() {
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}

void StaticTutorialView::Update() {
    const GameController* game = GameController::Instance();
    if (Input::BackKeyDown() && game && game->GameState() == GameState::Start) Close();
}
