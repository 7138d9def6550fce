// screens/RateUsView.cpp — closing the popup, its answers and the back key.
#include "screens/RateUsView.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flow/GameController.h"
#include "publishing/SendDeltaEvent.h"
#include "save/SaveController.h"
#include "screens/RateUsHud.h"
#include "screens/ViewController.h"

// Closes the rate-us popup and reports how it was answered. Later, never and the back key go
// through Close, which hides the popup and then sends the event. Closing after a rating only hides
// it. What becomes current afterwards depends on whether the game is on the results.
bool RateUsView::IsBackKeyHandled() {
    const GameController* game = GameController::Instance();
    const ViewController* views = ViewController::Instance();
    if (!game || !views || ViewController::IsExternalPopupActive()) return false;
    const GameState state = game->GameState();
    return (state == GameState::Start || state == GameState::Score) &&
           (views->CurrentPopupViewState() == PopupViewState::RateUs || views->IsPopupViewActive(PopupViewState::RateUs));
}

void RateUsView::Update() {
    if (!Input::BackKeyDown() || !IsBackKeyHandled()) return;
    // The hud on the same object, if there is one, clears the prompt's origin; the popup itself is
    // closed by the next call.
    if (RateUsHud* hud = GetComponent<RateUsHud>()) hud->ProcessBackButton();
    BackButtonClicked();
}

void RateUsView::ShowRateUsLater() { Close("later"); }

void RateUsView::NeverShowRateUs() {
    // The refusal is recorded first, so it does not depend on the popup closing.
    SaveController::SetNeverShowRateUs();
    Close("never");
}

void RateUsView::BackButtonClicked() { Close("back button"); }

void RateUsView::CloseAfterRating() { Hide(); }

// On the results the double-points popup beneath becomes the current one again; elsewhere
// nothing lies beneath.
void RateUsView::Hide() {
    ViewController* views = ViewController::Instance();
    if (!views) return;
    const GameController* game = GameController::Instance();
    // Without a game controller the plain hide below is used.
    if (game && game->GameState() == GameState::Score) {
        views->HidePopupView(PopupViewState::RateUs, PopupViewState::DoublePoints);
    } else {
        views->HidePopupView();
    }
}

void RateUsView::Close(const char* result) {
    Hide();
    SendDeltaEvent::PopUp("rateUs", result, "rate us", "initiated");
}
