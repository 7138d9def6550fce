// progression/ScoreSettings.h — the scoring controller's authored tuning (content/scoring.json):
// the points per race moment, the task progress per event, the place multipliers and the
// limits of the track level, the finish and the iron-tube offer.
#pragma once

#include "progression/Point.h"
#include "progression/Trophy.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct ScoreSettings {
    std::vector<Point> pointsSetup;     // at most one row per point type
    std::vector<Trophy> trophiesSetup;  // at most one row per trophy type; the three places required
    int FirstPlaceMultiplier = 5;
    int SecondPlaceMultiplier = 3;
    int ThirdPlaceMultiplier = 2;
    int totalTrackLevelMax = 100;
    int difficultyLevelIncreaseRate = 3;      // track levels per difficulty level
    int trackUnlockPositionLimit = 3;         // worst place that still completes the level
    float scoreGameStateDelay = 0.9f;         // seconds from the finish to the results
    int ironTubePromotionLostRaceAmount = 3;  // lost races before the iron-tube offer may show
    bool isIronTubePromotionEnabled = false;

    // Nothing, and one line naming the file and the field in `error`, on faulty content
    // (a duplicate row, a missing place row, a limit below 1).
    static std::optional<ScoreSettings> FromJson(const nlohmann::json& json, std::string& error);
    // content/scoring from the content folder; nothing after logging that one line.
    static std::optional<ScoreSettings> Load();
};
