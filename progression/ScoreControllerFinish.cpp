// progression/ScoreControllerFinish.cpp — the player's finish: the place, the track level and
// race count, the lost-race counter, the place multiplier, the tasks completed in the race with
// their trophies and the reward skin, and the delayed switch to the results.
#include "progression/ScoreController.h"

#include "engine/core/Log.h"
#include "engine/math/MathUtility.h"
#include "flow/GameController.h"
#include "flow/GameEventArg.h"
#include "flow/SessionState.h"
#include "progression/ScoreTypeNames.h"
#include "progression/TaskController.h"
#include "publishing/SendDeltaEvent.h"
#include "race/Movement.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/OpponentController.h"
#include "save/SaveController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Closes the race for the player in one chain of steps that SetRaceOver starts and isRaceOver
// keeps from running twice. The steps hand their results on through the controller's fields.
// Ranking sets currentRacePosition, which the lost-race count and the multiplier read; the
// multiplied points advance the point tasks; completed tasks add up currentRaceTrophies, which is
// then paid into the save. Moving a step ahead of the one that feeds it would make it work on
// stale values.
constexpr int PodiumPositions = 3;  // the lost-race counter's boundary, whatever completes a level

// Takes the text by value, so the task's own Description keeps its spaces: "Win 3 races" is
// reported as "Win_3_races".
std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

}  // namespace

void ScoreController::SetRaceOver() {
    if (isRaceOver) {
        Log::Warning("ScoreController: the race is over already");
        return;
    }
    // Cleared first because RankAtFinish, which can set it to true, is skipped when the player is
    // not near the finish line.
    if (GameController* game = GameController::Instance()) game->playerWonRace = false;
    if (IsPlayerAtFinishLine()) RankAtFinish();
    CountLostRace();
    ApplyPositionMultiplier();
    UnlockDailySkinIfEarned(CompleteTasks());
    totalTrophies = SaveController::AddTrophies(currentRaceTrophies);
    isRaceOver = true;
    if (currentRaceTrophies > 0) {
        // The new balance already contains this race's trophies, so they are subtracted again for
        // the event: 45 after earning 5 is sent as 40.
        SendDeltaEvent::GameTransaction("dailyTasksCompleted", 0, "trophies", currentRaceTrophies, "trophies",
                                        totalTrophies - currentRaceTrophies, "");
    }
    PlaySound(SoundType::RaceFinish);
    const GameController* game = GameController::Instance();
    const bool showRaceUI = !game || game->gameSettings.ShowRaceUI;
    // Without the race UI the wait is four times as long: with the default 0.9 seconds, 3.6
    // seconds.
    StartRoutine(SwitchToScore(showRaceUI ? settings.scoreGameStateDelay : 4 * settings.scoreGameStateDelay));
}

// The first racer that is the player and has a movement decides; without a roster or such a racer
// the answer is false and no ranking takes place.
bool ScoreController::IsPlayerAtFinishLine() const {
    const CharacterController* roster = CharacterController::Instance();
    if (!roster) return false;
    for (const CharacterController::Racer& racer : roster->Racers()) {
        if (racer.character && racer.character->IsPlayer() && racer.movement) return racer.movement->IsNearFinishLine();
    }
    return false;
}

bool ScoreController::IsFtue() const {
    const OpponentController* opponents = OpponentController::Instance();
    return opponents && (opponents->IsFtueActive() || opponents->WasFtueActiveLastRace());
}

// Needs a loaded CharacterController, which it uses unchecked; SetRaceOver calls it only after
// IsPlayerAtFinishLine has found one.
void ScoreController::RankAtFinish() {
    currentRacePosition = CharacterController::Instance()->GetPlayerRacePosition();
    const bool completed = currentRacePosition <= settings.trackUnlockPositionLimit;
    // Raised before RaiseTrackLevel, so listeners receive the level just raced and not the next
    // one.
    if (GameEventArg* levelEvent = completed ? levelCompleted : levelFailed) levelEvent->Raise(totalTrackLevel);
    if (sessionState) sessionState->isReload = !completed;
    if (GameController* game = GameController::Instance()) game->playerWonRace = completed;
    if (completed) RaiseTrackLevel();
    RaiseRaceAmount();
    AddPositionTrophies();
}

void ScoreController::RaiseTrackLevel() {
    if (totalTrackLevel >= settings.totalTrackLevelMax) return;
    previousTotalTrackLevel = totalTrackLevel;
    ++totalTrackLevel;
    totalDifficultyLevel = DifficultyFor(totalTrackLevel);
    if (GameController* game = GameController::Instance()) game->SaveSettings().TotalTrackLevel = totalTrackLevel;
}

void ScoreController::RaiseRaceAmount() {
    ++currentRaceAmount.Value();
    ++totalRaceAmount;
    if (GameController* game = GameController::Instance()) game->SaveSettings().TotalRaceAmount = totalRaceAmount;
}

// A better place also counts for the tasks of the lesser podium places: a win advances first,
// second and third place tasks. It has to run before ApplyPositionMultiplier ends the counting,
// since AddRaceTrophies works during the race only.
void ScoreController::AddPositionTrophies() {
    switch (currentRacePosition) {
        case 1:
            AddRaceTrophies(TrophyType::FirstPlace);
            TryIncrementProgress(TrophyType::SecondPlace);
            TryIncrementProgress(TrophyType::ThirdPlace);
            break;
        case 2:
            AddRaceTrophies(TrophyType::SecondPlace);
            TryIncrementProgress(TrophyType::ThirdPlace);
            break;
        case 3: AddRaceTrophies(TrophyType::ThirdPlace); break;
        default: break;
    }
}

void ScoreController::CountLostRace() {
    const int fullRun = settings.ironTubePromotionLostRaceAmount;
    if (currentRacePosition > PodiumPositions) {
        ++lostRaceAmount.Value();
        if (IsFtue()) lostRaceAmount = fullRun;
    } else {
        // An FTUE podium leaves the count one short of the offer: with a run of 3 it becomes 2, so
        // the next race lost reaches 3. An FTUE loss fills the run at once.
        lostRaceAmount = IsFtue() ? fullRun - 1 : 0;
    }
}

void ScoreController::ApplyPositionMultiplier() {
    isRacePointsEnabled = false;
    nonMultipliedRacePoints = currentRacePoints;
    // For example, 120 points in second place with a multiplier of 3 become 360, while
    // nonMultipliedRacePoints keeps 120.
    currentRacePoints = MathUtility::SaturatingMultiply(currentRacePoints, GetMultiplierForPosition(currentRacePosition));
    if (TaskController* tasks = TaskController::Instance()) {
        // Passing false only moves the progress; CompleteTasks does the completing, so the
        // trophies are paid together with the rest of the race's.
        tasks->TryIncrementTaskProgress(TrophyType::PointAmount, currentRacePoints, false);
    }
}

bool ScoreController::CompleteTasks() {
    TaskController* tasks = TaskController::Instance();
    if (!tasks) return false;
    const std::array<Task*, 3> current = tasks->Tasks();
    const auto allCompleted = [&] {
        return std::all_of(current.begin(), current.end(), [](const Task* t) { return t && t->Completed; });
    };
    for (Task* task : current) {
        // Tasks completed earlier are skipped here, which keeps their trophies from being paid
        // again.
        if (!task || task->Completed || !task->TryComplete()) continue;
        SendDeltaEvent::DailyTask(Underscored(task->Description), std::string(ToString(task->Difficulty)),
                                  allCompleted());
        task->JustCompleted = true;
        currentRaceTrophies += task->TrophyCount;
        Log::Info("Task \"{}\" completed for {} trophies!", task->Description, task->TrophyCount);
    }
    return allCompleted();
}

// The tasks stay completed in later races, so the daily-skin flag in the save is what stops a
// second unlock. A negative result from the roster counts as no skin given.
void ScoreController::UnlockDailySkinIfEarned(bool allTasksCompleted) {
    if (!allTasksCompleted || SaveController::IsDailySkinUsed()) return;
    CharacterController* roster = CharacterController::Instance();
    justUnlockedDailySkin = roster && roster->UnlockDailySkin(false) >= 0;
}

Routine ScoreController::SwitchToScore(float delay) {
    co_await Seconds(delay);
    // The game controller is looked up after the wait, because one fetched before it could be gone
    // by then.
    if (GameController* game = GameController::Instance()) game->SetGameState(GameState::Score);
}
