// scenes/wiring/RaceRecorder.cpp — the loop is read off the game controller's state and the score
// controller's race values; the balance comes from the save, which outlives the scene reloads.
#include "scenes/wiring/RaceRecorder.h"

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "flow/GameController.h"
#include "progression/ScoreController.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "scenes/look/SkinCatalog.h"
#include "save/SaveController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

// Follows the game by polling and turns each complete loop into one record. Update moves through
// four phases: the race state starts a record, the score controller's race-over flag fixes time
// and place, the score state marks the results, and leaving it reads the save and stores the
// record. Spending arrives by event between polls and gathers until the next record is completed.
// Update has to run every frame, because a state that comes and goes between two calls is missed.
std::string RaceRecord::ToJson() const {
    // The seconds are rounded to hundredths: 83.4567 becomes 8345.67, then 8346, then 83.46.
    const nlohmann::json line = {{"race", race},       {"track", track},         {"level", level},
                                 {"place", place},     {"racers", racers},       {"points", points},
                                 {"seconds", std::round(seconds * 100) / 100}, {"total_points", totalPoints},
                                 {"total_trophies", totalTrophies}, {"points_spent", pointsSpent},
                                 {"trophies_spent", trophiesSpent}, {"upgrades", upgrades}, {"skin", skin},
                                 {"skins", skins}, {"day", day}};
    return line.dump();
}

std::string RaceRecord::ToText() const {
    return fmt::format("race {}: track {} at level {}, place {} of {} in {:.1f} s, {} points paid, balance {} points "
                       "({} spent), {} trophies ({} spent), upgrades {}/{}/{}, skin {} of {} owned, day {}",
                       race, track, level, place, racers, seconds, points, totalPoints, pointsSpent, totalTrophies,
                       trophiesSpent, upgrades[0], upgrades[1], upgrades[2], skin, skins.size(), day);
}

RaceRecorder::RaceRecorder() : clockStart(Clock::Now()) {
    // Both handlers capture this, so the recorder must not move while subscribed. Counting starts
    // here, so spending before the first race goes into the first record.
    pointSpending = SaveController::PointsSpent().Add([this](int points) { pointsSpent += points; });
    trophySpending = SaveController::TrophiesSpent().Add([this](int trophies) { trophiesSpent += trophies; });
}

RaceRecorder::~RaceRecorder() {
    // Without these removals the static events would go on calling into a destroyed recorder.
    SaveController::PointsSpent().Remove(pointSpending);
    SaveController::TrophiesSpent().Remove(trophySpending);
}

void RaceRecorder::Update() {
    const GameController* game = GameController::Instance();
    // With no game controller the phase is kept, and the loop goes on from it at a later call.
    if (!game) return;
    const GameState state = game->GameState();
    switch (phase) {
    case Phase::BeforeRace:
        if (state == GameState::Race) BeginRace();
        break;
    case Phase::Racing:
        if (const ScoreController* score = ScoreController::Instance(); score && score->IsRaceOver()) Finish();
        break;
    case Phase::Finished:
        if (state == GameState::Score) phase = Phase::Results;
        break;
    case Phase::Results:
        // The loop is complete once the results have been left: the points are paid by then.
        if (state != GameState::Score) Complete();
        break;
    }
}

double RaceRecorder::SecondsInLoop() const { return Time::TimeSinceStart() - loopStart; }

void RaceRecorder::BeginRace() {
    phase = Phase::Racing;
    loopStart = Time::TimeSinceStart();
    // Read at the race start so that Complete can work out the pay as a difference. Anything spent
    // before this moment is already out of the balance.
    balanceAtStart = SaveController::GetPointCount();
    current = RaceRecord();
    // Records grow only in Complete, so with two stored this is race 3.
    current.race = static_cast<int>(records.size()) + 1;
    // If the clock reads earlier than the start, the difference is negative and the day is held at
    // 0.
    current.day = std::max((Clock::Now() - clockStart).Days(), 0);
    if (const TrackController* tracks = TrackController::Instance()) current.track = tracks->CurrentTrackIndex();
    if (const ScoreController* score = ScoreController::Instance()) current.level = score->TotalTrackLevel();
}

void RaceRecorder::Finish() {
    phase = Phase::Finished;
    current.seconds = Time::TimeSinceStart() - loopStart;
    if (const ScoreController* score = ScoreController::Instance()) current.place = score->CurrentRacePosition();
    if (const CharacterController* roster = CharacterController::Instance()) {
        current.racers = static_cast<int>(roster->GetAllCharacterMovements().size());
    }
}

void RaceRecorder::Complete() {
    phase = Phase::BeforeRace;
    current.totalPoints = SaveController::GetPointCount();
    // With 120 points at the race start and 170 now, the race paid 50.
    current.points = current.totalPoints - balanceAtStart;
    current.totalTrophies = SaveController::GetTrophyCount();
    for (int i = 0; i < static_cast<int>(current.upgrades.size()); ++i) {
        current.upgrades[static_cast<size_t>(i)] = SaveController::GetUpgradeLevel(i);
    }
    current.skin = SaveController::GetDefaultSkinIndex();
    // A new record lists skin 0 by default, so without clearing it would appear twice. If the
    // catalogue cannot be loaded the list stays empty.
    current.skins.clear();
    if (const SkinCatalog* catalog = SkinCatalog::Load()) {
        for (size_t s = 0; s < catalog->Skins.size(); ++s) {
            if (catalog->Skins[s].AlwaysUnlocked || SaveController::IsSkinUnlocked(static_cast<int>(s))) {
                current.skins.push_back(static_cast<int>(s));
            }
        }
    }
    // Takes the sum and resets it in one step, so each amount spent is counted in one record only.
    current.pointsSpent = std::exchange(pointsSpent, 0);
    current.trophiesSpent = std::exchange(trophiesSpent, 0);
    records.push_back(current);
    // Restarts the count for SecondsInLoop, so the wait on the start screen is measured from here
    // until BeginRace sets it again.
    loopStart = Time::TimeSinceStart();
    // Called after the record is stored, so a handler that reads Records() finds it there already.
    if (OnRecord) OnRecord(records.back());
}
