// racers/OpponentController.h — the per-scene controller of the computer racers. When the game
// scene starts it works out one difficulty level from the player's progress, the track and the
// first-time-user rules, turns it into the opponents' speed range, reaction range, catch-up
// speeds and start spacing, and spawns the opponents of the three types. At each race set-up it
// places them down the slide from the track's entrance node and gives them racer bodies; at race
// start it sets them racing. Scoring and the results ask it whether the first-time rules hold.
#pragma once

#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"
#include "racers/OpponentControllerSettings.h"
#include "racers/OpponentType.h"

#include <vector>

class Opponent;
class Prefab;
struct OpponentFunnelData;

class OpponentController : public ControllerBehaviour<OpponentController> {
public:
    // What the difficulty level is worked out from.
    struct Progress {
        int TotalDifficultyLevel = 1;   // scoring's level of difficulty from the track level
        int TotalTrackLevel = 1;
        int TotalRaceAmount = 0;        // races finished so far
        int TrackDifficultyOffset = 0;  // the current track's offset
        bool IsFTUE = false;            // the first-time-user rules are switched on
    };

    void Configure(const OpponentControllerSettings& value) { settings = value; }
    const OpponentControllerSettings& Settings() const { return settings; }
    // The racer every opponent is cloned from: a racer tagged "Opponent" with an Opponent.
    const Prefab* opponentTemplate = nullptr;

    // The level from the progress (never below 1); sets the first-time flags and logs the level.
    int CalculateDifficultyLevel(const Progress& progress);
    // The values handed to every opponent at spawn, from the level and the level's settings.
    void ApplyDifficultyLevel(int level, const OpponentFunnelData& opponentSettings, int limitSpeedingNearEndDistance);
    // Clones the template for each type the settings switch on, rushers first, then defensive
    // opponents, then disruptors; each is initialized and registered with the roster.
    void SpawnOpponents(const OpponentFunnelData& opponentSettings);

    // Race set-up: every opponent stopped and given a body, spaced down the slide.
    void Initialize() override;
    // Race start: every opponent races.
    void Enable() override;
    // Every opponent stops.
    void Disable() override;

    bool IsFtueActive() const { return isFtueActive; }
    bool WasFtueActiveLastRace() const { return wasFtueActiveLastRace; }
    // Planned by the settings, whether or not each type is switched on.
    int OpponentAmount() const { return opponentAmount; }
    int OpponentDifficultyLevel() const { return difficultyLevel; }
    float OpponentSpeedMin() const { return opponentSpeedMin; }
    float OpponentSpeedMax() const { return opponentSpeedMax; }
    int TrackElementReactionRange() const { return trackElementReactionRange; }
    float RusherCatchSpeedMax() const { return rusherCatchSpeedMax; }
    float DefensiveCatchSpeedMax() const { return defensiveCatchSpeedMax; }
    float DisruptorCatchSpeedMax() const { return disruptorCatchSpeedMax; }
    int LimitOpponentSpeedingNearEndDistance() const { return limitOpponentSpeedingNearEndDistance; }
    // Path nodes between consecutive opponents at the start.
    int OpponentNodeOffset() const { return opponentNodeOffset; }
    // In spawn order; an entry reads null once its opponent is gone.
    const std::vector<Ref<Opponent>>& Opponents() const { return opponents; }

protected:
    void Start() override;

private:
    Progress ReadProgress() const;
    void Spawn(OpponentType type);

    OpponentControllerSettings settings;
    std::vector<Ref<Opponent>> opponents;
    bool isFtueActive = false;
    bool wasFtueActiveLastRace = false;
    int difficultyLevel = 1;
    int opponentAmount = 0;
    float opponentSpeedMin = 0;
    float opponentSpeedMax = 0;
    int trackElementReactionRange = 0;
    float rusherCatchSpeedMax = 0;
    float defensiveCatchSpeedMax = 0;
    float disruptorCatchSpeedMax = 0;
    int limitOpponentSpeedingNearEndDistance = 0;
    int opponentNodeOffset = 0;
};
