// screens/TutorialController.cpp — when each hint shows and goes, the upgrade tutorial's
// purchase, and the tutorial's analytics steps.
#include "screens/TutorialController.h"

#include "flow/GameController.h"
#include "flow/GameErrors.h"
#include "progression/ScoreSource.h"
#include "progression/UpgradeController.h"
#include "publishing/SendDeltaEvent.h"
#include "race/TrackController.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"
#include "screens/LocalizationText.h"
#include "screens/TipTutorialView.h"
#include "screens/TutorialSettings.h"
#include "screens/TutorialView.h"
#include "screens/UpgradeTutorialView.h"

namespace {

bool IsShown(const ViewBehaviour* view) { return view && view->IsActive() && !view->IsFadingOut(); }

void HideIfShown(ViewBehaviour* view) {
    if (IsShown(view)) view->Disable(false);
}

}  // namespace

void TutorialController::Configure(const TutorialSettings& settings) {
    movementTutorialFinishNodeIndex = settings.movementTutorialFinishNodeIndex;
    tipTutorialFinishNodeIndex = settings.tipTutorialFinishNodeIndex;
    tipTutorialRaceAmount = settings.tipTutorialRaceAmount;
    upgradeTutorialRaceRequirement = settings.upgradeTutorialRaceRequirement;
    upgradeTutorialUpgradeIndex = settings.upgradeTutorialUpgradeIndex;
    upgradeTipText = settings.upgradeTipText;
}

// Scoring and the upgrades have woken before (they come first in the scene), so the race count,
// the balance and the upgrade's price are known here.
void TutorialController::Awake() {
    ControllerBehaviour<TutorialController>::Awake();
    GameController* game = GameController::Instance();
    isUpgradeTutorialPassed = game ? game->SaveSettings().IsTutorialPassed : SaveController::Load().IsTutorialPassed;
    willShowUpgradeTutorial = CanShowUpgradeTutorial();
    progressSubscription = PlayerController::RaceProgress().Add([this](int node) { FollowPlayerProgress(node); });
}

void TutorialController::OnDestroy() { PlayerController::RaceProgress().Remove(progressSubscription); }

void TutorialController::Initialize() { throw NotImplementedError(); }
void TutorialController::Enable() { throw NotImplementedError(); }

int TutorialController::FinishedRaces() const {
    if (const ScoreSource* score = ScoreSource::Current()) return score->TotalRaceAmount();
    GameController* game = GameController::Instance();
    return game ? game->SaveSettings().TotalRaceAmount : 0;
}

int TutorialController::TotalPoints() const {
    const ScoreSource* score = ScoreSource::Current();
    return score ? score->TotalPoints() : SaveController::GetPointCount();
}

int TutorialController::MovementTutorialFinishNodeIndex() const {
    const TrackController* tracks = TrackController::Instance();
    return tracks ? tracks->TrackEntranceAttachIndex() : movementTutorialFinishNodeIndex;
}

// ---- the race's hints ----

void TutorialController::EnableMovementTutorial() {
    if (!isRaceInterfaceOff && movementTutorialView) movementTutorialView->Enable(false);
}

void TutorialController::SetMovementTutorialPassed() {
    HideIfShown(movementTutorialView.Get());
    isMovementTutorialPassed = true;
}

void TutorialController::EnableTipTutorial() {
    const UpgradeController* upgrades = UpgradeController::Instance();
    const bool didPlayerSkipUpgrade = upgrades && upgrades->DidPlayerSkipUpgrade;
    SaveController::SetTutorialTextShown(0);
    if (isRaceInterfaceOff || !tipTutorialView) return;
    const int races = FinishedRaces();
    if (!isTipTutorialPassed && races < tipTutorialRaceAmount) {
        tipTutorialView->Enable(LocalizedText("Reach1Place"), false);
        return;
    }
    if (didPlayerSkipUpgrade && races >= tipTutorialRaceAmount) {
        tipTutorialView->Enable(LocalizedText(upgradeTipText), false);
        SaveController::SetTutorialTextShown(1);
    }
}

void TutorialController::SetTipTutorialPassed() {
    HideIfShown(tipTutorialView.Get());
    isTipTutorialPassed = true;
}

void TutorialController::FollowPlayerProgress(int nodeIndex) {
    if (!isMovementTutorialPassed && nodeIndex >= MovementTutorialFinishNodeIndex()) {
        SetMovementTutorialPassed();
        EnableTipTutorial();
    }
    if (!isTipTutorialPassed && nodeIndex >= tipTutorialFinishNodeIndex) SetTipTutorialPassed();
}

void TutorialController::Disable() {
    HideIfShown(movementTutorialView.Get());
    HideIfShown(upgradeTutorialView.Get());
    isRaceInterfaceOff = true;
}

// ---- the upgrade tutorial ----

// The level cap is checked too: at the highest level the tutorial's purchase could not succeed,
// and the pointer, which covers the start menu, would never go.
bool TutorialController::CanShowUpgradeTutorial() const {
    const UpgradeController* upgrades = UpgradeController::Instance();
    if (isUpgradeTutorialPassed || !upgrades || FinishedRaces() < upgradeTutorialRaceRequirement) return false;
    const int index = upgradeTutorialUpgradeIndex;
    return upgrades->GetUpgradeLevel(index) < upgrades->settings.maxUpgradeLevel &&
           TotalPoints() >= upgrades->GetUpgradePrice(index);
}

// A race left for the start menu without a reload (home from the pause popup) takes its hints
// with it: the next race starts with the steering hint again, as after a reload.
void TutorialController::EnableUpgradeTutorial() {
    HideIfShown(movementTutorialView.Get());
    HideIfShown(tipTutorialView.Get());
    isMovementTutorialPassed = false;
    isTipTutorialPassed = false;
    isRaceInterfaceOff = false;

    const bool wasAboutToShow = willShowUpgradeTutorial;
    willShowUpgradeTutorial = CanShowUpgradeTutorial();
    if (willShowUpgradeTutorial) {
        if (upgradeTutorialView) upgradeTutorialView->Enable(false);
        SendDeltaEvent::TutorialScheme("1", 0, "watchedToturial", 2);
    }
    // The upgrade views drew themselves with the value of the scene's start.
    if (willShowUpgradeTutorial != wasAboutToShow) {
        if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->ForceUpdateAllUpgradeViews();
    }
}

void TutorialController::SetUpgradeTutorialPassed() {
    HideIfShown(upgradeTutorialView.Get());
    isUpgradeTutorialPassed = true;
    willShowUpgradeTutorial = false;
    GameController* game = GameController::Instance();
    if (game) game->SaveSettings().IsTutorialPassed = true;
    if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->ForceUpdateAllUpgradeViews();
    if (game) game->SaveCurrentSettings();
}

// ---- analytics ----

void TutorialController::MissionStartedTutorialScheme() {
    if (FinishedRaces() == upgradeTutorialRaceRequirement) SendDeltaEvent::TutorialScheme("1", 1, "startedSecondRun", 4);
}

void TutorialController::MissionCompletedTutorialScheme() {
    if (FinishedRaces() < upgradeTutorialRaceRequirement) SendDeltaEvent::TutorialScheme("0", 0, "madeOneRun", 1);
}
