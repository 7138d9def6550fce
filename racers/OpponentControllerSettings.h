// racers/OpponentControllerSettings.h — the opponent field's tuning (settings/opponent_controller.json):
// where the first opponent starts, the first-time-user levels, the optional per-level override
// list, how each difficulty level widens the opponents' speed range, reaction range, catch-up
// speeds and start spacing, the highest level, and the opponent template's driving tuning.
#pragma once

#include "racers/OpponentBehaviourSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct OpponentControllerSettings {
    int initialOpponentNodeOffset = 15;  // path nodes past the entrance node to the first opponent
    int ftueRaceAmountLimit = 2;         // races that still count as first-time play
    int ftueTotalDifficultyLevel = 3;    // the level of the very first race
    int ftueTotalDifficultyLevelDecrease = 1;  // taken off per race played
    bool isOverrideDifficultyLevelsEnabled = false;
    std::vector<int> overrideDifficultyLevels;  // entry k is the level at total track level k + 1
    int opponentSpreadDifficultyIncrease = 2;
    int opponentSpreadDifficultyIncreaseLimit = 20;
    float opponentSpeedMinDifficultyIncrease = 0.02f;
    float opponentSpeedMinDifficultyLimit = 0.2f;
    float opponentSpeedMaxDifficultyIncrease = 0.005f;
    float opponentSpeedMaxDifficultyLimit = 0.05f;
    int trackElementReactionRangeDifficultyIncrease = 2;
    int trackElementReactionRangeDifficultyLimit = 20;
    int trackElementReactionRangeBase = 20;
    float opponentCatchSpeedIncrease = 0.005f;
    float rusherCatchSpeedLimit = 0.04f;
    float defensiveCatchSpeedLimit = 0.02f;
    float disruptorCatchSpeedLimit = 0.01f;
    int difficultyLevelMax = 10;
    OpponentBehaviourSettings Opponent;

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<OpponentControllerSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/opponent_controller from the content folder; nothing after logging one line.
    static std::optional<OpponentControllerSettings> Load();
};
