// progression/ScoreController.cpp — start-up, the race steps, counting points and task progress,
// and the balances. The finish lives in ScoreControllerFinish.cpp.
#include "progression/ScoreController.h"

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtility.h"
#include "engine/math/Mathf.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "progression/IRaceProgressView.h"
#include "progression/IStartView.h"
#include "progression/TaskController.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"
#include "racers/IPlayerPositionView.h"
#include "racers/OpponentController.h"
#include "racers/PhysicsCharacter.h"
#include "save/SaveController.h"

#include <algorithm>
#include <cmath>

namespace {

// The progress as the game controller holds it, or as stored when there is none.
SaveSettings CurrentSaveSettings() {
    GameController* game = GameController::Instance();
    return game ? game->SaveSettings() : SaveController::Load();
}

}  // namespace

void ScoreController::Awake() {
    ControllerBehaviour<ScoreController>::Awake();
    // Two rows for the same type do not add up: the later one overwrites the earlier.
    for (const Point& p : settings.pointsSetup) pointsDictionary[p.PointType] = p.PointAmount;
    for (const Trophy& t : settings.trophiesSetup) trophiesDictionary[t.TrophyType] = t.TrophyAmount;

    const SaveSettings saved = CurrentSaveSettings();
    // A stored level of 0 becomes 1 and one past the maximum is cut to it. This must come before
    // DifficultyFor, which works from the limited level.
    totalTrackLevel = std::clamp(saved.TotalTrackLevel, 1, settings.totalTrackLevelMax);
    totalRaceAmount = std::max(saved.TotalRaceAmount, 0);
    totalDifficultyLevel = DifficultyFor(totalTrackLevel);
    totalTrophies = SaveController::GetTrophyCount();
    totalPoints = SaveController::GetPointCount();
    previousTotalTrackLevel = totalTrackLevel;
    Log::Info("ScoreController: TotalDifficultyLevel: {} / TotalTrackLevel: {} / TotalRaceAmount: {}",
              totalDifficultyLevel, totalTrackLevel, totalRaceAmount);

    // The handlers capture this object, so both handles are kept for OnDestroy to remove;
    // otherwise a later event would call into a destroyed controller.
    pointSubscription = PhysicsCharacter::PointRaised().Add([this](PointType type) { AddRacePoints(type); });
    trophySubscription = PhysicsCharacter::TrophyRaised().Add([this](TrophyType type) { AddRaceTrophies(type); });
}

void ScoreController::OnDestroy() {
    PhysicsCharacter::PointRaised().Remove(pointSubscription);
    PhysicsCharacter::TrophyRaised().Remove(trophySubscription);
}

int ScoreController::DifficultyFor(int trackLevel) const {
    // Rounds up, so a new difficulty starts just after each full step: with a rate of 5, levels 1
    // to 5 give 1 and level 6 gives 2. The cast to double keeps the division from dropping the
    // fraction before ceil sees it.
    return static_cast<int>(std::ceil(static_cast<double>(trackLevel) / settings.difficultyLevelIncreaseRate));
}

// Clears what the last race left, including the two flags that CollectRacePoints tests, so each
// race can be paid again. Scoring stays off until Enable.
void ScoreController::Initialize() {
    Disable();
    currentRacePoints = 0;
    currentRaceTrophies = 0;
    nonMultipliedRacePoints = 0;
    isRaceOver = false;
    hasCollectedRacePoints = false;
    const OpponentController* opponents = OpponentController::Instance();
    // The player starts in last place: 7 opponents give place 8, and no opponent controller gives
    // place 1.
    currentRacePosition = (opponents ? opponents->OpponentAmount() : 0) + 1;
    if (raceProgressView) raceProgressView->Enable(false);
}

// Opens scoring for the race. The race points are not cleared here, so Initialize has to run
// before it.
void ScoreController::Enable() {
    currentRaceTrophies = 0;
    isRacePointsEnabled = true;
    ShowRacePosition(true);
    PlaySound(SoundType::RaceStart);
    GameController* game = GameController::Instance();
    if (game && !game->GameSettings().ShowRaceUI) {
        if (raceProgressView) raceProgressView->Disable(false);
        GameFlow::Run(FlowStep::TutorialDisable);
    }
}

void ScoreController::Disable() {
    isRacePointsEnabled = false;
    ShowRacePosition(false);
}

// Values below 1 are raised to 1, so an upgrade factor of 0.5 cannot shrink what a race moment
// pays.
void ScoreController::SetPointsMultiplier(float multiplier) { pointsMultiplier = std::max(multiplier, 1.0f); }

void ScoreController::AddRacePoints(PointType pointType) {
    const auto entry = pointsDictionary.find(pointType);
    // Tested before the enabled flag, so a type without a table row is logged even outside a race.
    if (entry == pointsDictionary.end()) {
        Log::Error("ScoreController: PointType not defined!");
        return;
    }
    if (!isRacePointsEnabled) return;
    // Rounded per event, not on the sum: a row of 25 with multiplier 1.25 gives 31.25 and pays 31
    // each time.
    const int points = Mathf::RoundToInt(pointsMultiplier * static_cast<float>(entry->second));
    // Stops at the int limit instead of overflowing.
    currentRacePoints = MathUtility::SaturatingAdd(currentRacePoints, points);
    if (playerPositionView) playerPositionView->ShowEearnedPoints(points);
    PlaySound(SoundType::Score);
}

// A trophy event moves task progress only; the trophy balance and currentRaceTrophies change
// elsewhere, in UpdateTrophies for one.
void ScoreController::AddRaceTrophies(TrophyType trophyType) {
    if (!trophiesDictionary.count(trophyType)) {
        Log::Error("ScoreController: TrophyType not defined!");
        return;
    }
    if (isRacePointsEnabled) TryIncrementProgress(trophyType);
}

void ScoreController::TryIncrementProgress(TrophyType trophyType) {
    const auto entry = trophiesDictionary.find(trophyType);
    TaskController* tasks = TaskController::Instance();
    // The table's amount is the size of the progress step. Without a row or a task controller the
    // event has no effect.
    if (entry != trophiesDictionary.end() && tasks) tasks->TryIncrementTaskProgress(trophyType, entry->second, false);
}

int ScoreController::GetMultiplierForPosition(int position) const {
    switch (position) {
        case 1: return settings.FirstPlaceMultiplier;
        case 2: return settings.SecondPlaceMultiplier;
        case 3: return settings.ThirdPlaceMultiplier;
        // Fourth place and below, and any place under 1, leave the points as they are.
        default: return 1;
    }
}

// Works out the payment without changing anything, so it can be asked before collecting: 120 race
// points give 120, or 240 when doubled.
int ScoreController::GetRacePoints(CollectType collectType) const {
    return collectType == CollectType::Double ? MathUtility::SaturatingMultiply(currentRacePoints, 2) : currentRacePoints;
}

void ScoreController::CollectRacePoints(CollectType collectType) {
    // Pays only when the race is over, scoring is closed and nothing was paid yet. A second press
    // therefore lands here, and the flag opens again with the next Initialize.
    if (!isRaceOver || isRacePointsEnabled || hasCollectedRacePoints) {
        Log::Warning("ScoreController: race points are paid once, after the finish; nothing paid");
        return;
    }
    const int total = GetRacePoints(collectType);
    const char* spent = collectType == CollectType::Double ? "play&rv_doubled" : "play";
    // Sent before the balance changes, so totalPoints is still the amount held before this
    // payment.
    SendDeltaEvent::GameTransaction(spent, 0, "points", total, "points", totalPoints, "");
    totalPoints = SaveController::AddPoints(total);
    hasCollectedRacePoints = true;
    // The leaderboard keeps the running total of points paid; the façade adds this payment.
    if (NimboWrapper* nimbo = NimboWrapper::Instance()) nimbo->RequestUpdateLeaderboard(total);
}

void ScoreController::AddTotalPoints(int points) {
    // The cached total is taken from what the save controller returns, and must be updated before
    // the start view redraws.
    totalPoints = SaveController::AddPoints(points);
    if (startView) startView->UpdateView();
}

void ScoreController::AddTotalTrophies(int trophies) {
    totalTrophies = SaveController::AddTrophies(trophies);
    if (startView) startView->UpdateView();
}

void ScoreController::RemoveTotalPoints(int points) {
    // Nothing is spent while scoring is open. The caller gets no sign of the refusal, so it has to
    // compare the total if it matters.
    if (isRacePointsEnabled) return;
    totalPoints = SaveController::SubtractPoints(points);
    if (startView) startView->UpdateView();
}

void ScoreController::RemoveTotalTrophies(int trophies) {
    if (isRacePointsEnabled) return;
    totalTrophies = SaveController::SubtractTrophies(trophies);
}

void ScoreController::UpdateTrophies(int trophies) {
    totalTrophies = SaveController::AddTrophies(trophies);
    // Replaced, not added up: calls with 3 and then 2 pass 5 in all to the balance but leave 2
    // here.
    currentRaceTrophies = trophies;
}

// Needs the promotion switched on, enough lost races and ads still enabled. With a threshold of 3,
// the third loss is the first that qualifies. The saved ads flag is read last, only when the other
// two hold.
bool ScoreController::CanShowIronTubePromotion() const {
    return settings.isIronTubePromotionEnabled && lostRaceAmount >= settings.ironTubePromotionLostRaceAmount &&
           SaveController::GetAdsEnabled();
}

void ScoreController::ShowRacePosition(bool isVisible) {
    if (raceProgressView) raceProgressView->ShowRacePosition(isVisible);
}

void ScoreController::PlaySound(SoundType soundType) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(soundType, 1);
}

ScoreSource* ScoreSource::Current() { return standIn ? standIn : ScoreController::Instance(); }
