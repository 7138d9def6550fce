// screens/RateUsService.cpp — the rule and the two ways of asking.
#include "screens/RateUsService.h"

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "progression/ScoreController.h"
#include "progression/ScoreSource.h"
#include "publishing/NimboWrapper.h"
#include "save/SaveController.h"
#include "screens/RateUsHud.h"
#include "screens/ViewController.h"

// Decides when to ask for a rating and opens either the game's own popup or the publishing
// services' dialog. The rule in WillShowRateUsPopup is separate from RequestRateUs, which acts on
// the stored answer and the saved refusal. ForceRateUs goes by neither and needs only a
// connection.
RateUsService* RateUsService::Instance() {
    if (!instance) instance = Object::FindFirstObjectByType<RateUsService>();
    return instance.Get();
}

void RateUsService::Awake() {
    if (!instance) instance = this;
}

bool RateUsService::WillShowRateUsPopup() {
    const ScoreSource* score = ScoreSource::Current();
    const GameController* game = GameController::Instance();
    const bool willShow = score && game && score->TotalTrackLevel() >= MinTrackLevel &&
                          ScoreController::CurrentRaceAmount() >= MinRaceAmount && game->playerWonRace;
    // A yes uses up the count: asked again at once, the rule finds 0 races and says no, so callers
    // must keep the first answer.
    if (willShow) ScoreController::ZeroCurrentRaceAmount();
    return willShow;
}

void RateUsService::RequestRateUs() {
    if (!ShouldShowRateusPopup || SaveController::IsNeverShowRateUs()) return;
    ShowRateUsPopUp();
}

void RateUsService::ShowRateUsPopUp() {
    if (ViewController* views = ViewController::Instance()) views->ShowPopupView(PopupViewState::RateUs);
}

void RateUsService::ForceRateUs() {
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!nimbo || !nimbo->HasInternetConnection()) return;
    Log::Info("====RATE US SHOWN FROM SETTINGS");
    // Set before the request, so the origin is already in place when the dialog is asked for.
    RateUsHud::FromLocation = std::string("settingsMenu");
    nimbo->RequestRateUs(false);
}
