// screens/ScoreDoubleView.cpp — opening the popup, the doubling, the payment and moving on.
#include "screens/ScoreDoubleView.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtility.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameStateAction.h"
#include "progression/ScoreSource.h"
#include "progression/TaskSource.h"
#include "publishing/SendDeltaEvent.h"
#include "racers/OpponentController.h"
#include "racers/PlayerController.h"
#include "screens/CollectPointsAction.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/UIParticleSystem.h"
#include "screens/ViewController.h"

// Runs the double-points popup from the offer to the next screen. Enabling takes a snapshot of the
// race points and the total, and the texts and count-ups work from that snapshot, not from the
// live score. Doubling counts the offer up and then calls CollectPoints, which pays through the
// score source and starts MoveOnRoutine. That routine plays the coins and the total's count-up,
// waits, and lets MoveOn choose the next popup or game state.
void ScoreDoubleView::OnEnable() {
    ScoreSource* score = ScoreSource::Current();
    normalCollectAmount = score ? score->CurrentRacePoints() : 0;
    // 120 points offer 240; a product too large for an int stays at the limit instead of wrapping.
    doubleCollectAmount = MathUtility::SaturatingMultiply(normalCollectAmount, 2);
    // Read before the payment, so the total can be shown counting up from its old value.
    initialTotalPoints = score ? score->TotalPoints() : 0;
    IsBackButtonPressed = false;
    UpdateView();
}

void ScoreDoubleView::UpdateView() {
    if (totalPointsText) totalPointsText->SetText(std::to_string(initialTotalPoints));
    if (pointsText) pointsText->SetText(std::to_string(normalCollectAmount));
}

void ScoreDoubleView::Update() {
    if (!Input::BackKeyDown() || IsAnyCollectButtonPressed || IsBackButtonPressed) return;
    GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->GameState() != GameState::Score) return;
    if (views->CurrentPopupViewState() != PopupViewState::DoublePoints) return;
    // A rate-us or external popup on top gets the key first.
    if (views->IsPopupViewActive(PopupViewState::RateUs) || ViewController::IsExternalPopupActive()) return;
    // Set before collecting, so a second press is stopped by the check at the top.
    IsBackButtonPressed = true;
    SendDeltaEvent::PopUp("postLevel", "back button", "earned points popup", "initiated");
    if (collectAction) collectAction->Collect();
}

void ScoreDoubleView::SetCollectButtonPressed() {
    IsAnyCollectButtonPressed = true;
    // Pointers to the members let one loop serve both buttons without copying the references.
    for (const Ref<Button>* button : {&collectButton, &doubleButton}) {
        if (*button) (*button)->SetInteractable(false);
    }
}

void ScoreDoubleView::OnDoublePoints() {
    // Later calls are ignored, so one popup cannot start two doubling routines and pay twice.
    if (isDoublePointsInitialized) return;
    isDoublePointsInitialized = true;
    if (doubleButton) {
        doubleButton->SetInteractable(false);
        if (auto* pulse = doubleButton->GetComponent<PulsingButtonAnimator>()) pulse->StopPulsing();
    }
    StartRoutine(DoublePointsRoutine());
}

Routine ScoreDoubleView::DoublePointsRoutine() {
    // The payment waits until the count-up has finished, so the doubled figure is seen first.
    co_await CountUp(pointsText, normalCollectAmount, doubleCollectAmount);
    co_await NextFrame();
    CollectPoints(CollectType::Double);
}

Routine ScoreDoubleView::CountUp(Ref<Text> text, int from, int to) {
    co_await Seconds(scoreDoubleDelay);
    float progress = 0;
    while (progress < 1) {
        // At the default speed of 0.9 per second the count takes about 1.1 seconds. The clamp
        // makes the last step exactly 1, which ends the loop on the target value.
        progress = Mathf::Clamp01(progress + scoreDoubleSpeed * Time::DeltaTime());
        if (text) text->SetText(std::to_string(Mathf::RoundToInt(Mathf::Lerp(float(from), float(to), progress))));
        co_await NextFrame();
    }
}

void ScoreDoubleView::CollectPoints(CollectType collectType) {
    if (ScoreSource* score = ScoreSource::Current()) {
        score->CollectRacePoints(collectType);
    } else {
        // The flow still moves on after this error, so the player is not left on the popup.
        Log::Error("ScoreDoubleView: no score controller; the race points were not paid");
    }
    if (AudioController* audio = AudioController::Instance()) audio->PlayVibration(HapticKind::Selection, false);
    const int paid = collectType == CollectType::Double ? doubleCollectAmount : normalCollectAmount;
    StartRoutine(MoveOnRoutine(paid));
}

Routine ScoreDoubleView::MoveOnRoutine(int paidAmount) {
    if (pointsParticles) pointsParticles->Emit(false);
    // Started but not awaited, so it runs during the wait below. With the defaults it needs about
    // 1.4 seconds (0.3 delay plus 1.1 counting) and fits in the 2 second delay.
    StartRoutine(CountUp(totalPointsText, initialTotalPoints, initialTotalPoints + paidAmount));
    co_await Seconds(collectPointsDelay);
    MoveOn();
}

// After a run of lost races the iron tube is offered; otherwise the results lead on to the tasks
// popup, or straight back to the start menu when the tasks were all done before this race.
void ScoreDoubleView::MoveOn() {
    if (IsIronTubeOfferDue()) {
        if (ViewController* views = ViewController::Instance()) {
            // The results and this popup are hidden before the next popup opens.
            views->HideViews();
            views->HidePopupView();
            views->ShowPopupView(PopupViewState::IronTube);
        }
        return;
    }
    const TaskSource* tasks = TaskSource::Current();
    // With no task source the tasks popup is shown.
    if (tasks && tasks->AllTasksPreviouslyCompleted()) {
        if (GameStateAction* action = GetGameObject().GetComponentInChildren<GameStateAction>(true)) {
            action->SwitchGameState();
        } else {
            Log::Error("ScoreDoubleView: no GameStateAction below the popup; the results cannot move on");
        }
        return;
    }
    if (ViewController* views = ViewController::Instance()) {
        views->HideViews();
        views->HidePopupView();
        views->ShowPopupView(PopupViewState::Tasks);
    }
}

// Not after the reward skin (its popup comes next), not to a player on the iron tube already, and
// not in the first-time field.
bool ScoreDoubleView::IsIronTubeOfferDue() {
    const ScoreSource* score = ScoreSource::Current();
    const OpponentController* opponents = OpponentController::Instance();
    // No score source means no offer, whereas a missing opponent controller does not block it.
    return score && score->CanShowIronTubePromotion() && !score->JustUnlockedDailySkin() && !PlayerController::IsIronTube() &&
           !(opponents && opponents->IsFtueActive());
}
