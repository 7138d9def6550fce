// scenes/wiring/RaceRecorder.cpp — the loop is read off the game controller's state and the score
// controller's race values; the balance comes from the save, which outlives the scene reloads.
#include "scenes/wiring/RaceRecorder.h"

#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "progression/ScoreController.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "save/SaveController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

std::string RaceRecord::ToJson() const {
    const nlohmann::json line = {{"race", race},       {"track", track},         {"level", level},
                                 {"place", place},     {"racers", racers},       {"points", points},
                                 {"seconds", std::round(seconds * 100) / 100}, {"total_points", totalPoints},
                                 {"total_trophies", totalTrophies}};
    return line.dump();
}

std::string RaceRecord::ToText() const {
    return fmt::format("race {}: track {} at level {}, place {} of {} in {:.1f} s, {} points paid, balance {} points, {} trophies",
                       race, track, level, place, racers, seconds, points, totalPoints, totalTrophies);
}

void RaceRecorder::Update() {
    const GameController* game = GameController::Instance();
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
    balanceAtStart = SaveController::GetPointCount();
    current = RaceRecord();
    current.race = static_cast<int>(records.size()) + 1;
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
    current.points = current.totalPoints - balanceAtStart;
    current.totalTrophies = SaveController::GetTrophyCount();
    records.push_back(current);
    loopStart = Time::TimeSinceStart();
    if (OnRecord) OnRecord(records.back());
}
