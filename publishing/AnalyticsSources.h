// publishing/AnalyticsSources.h — where the analytics events read the values that belong to
// other controllers (scoring, upgrades, the roster, the tutorial). The scenes bind each one to
// its controller at start-up; an unbound source sends a neutral value and warns once.
#pragma once

#include <functional>
#include <string>

struct AnalyticsSources {
    static inline std::function<std::string(int skinIndex)> SkinName;  // the roster's skin names
    static inline std::function<bool()> DidUpgradeBeforeRace;          // upgrades
    static inline std::function<int()> CurrentRacePoints;              // scoring
    static inline std::function<int()> CurrentRacePosition;            // scoring
    static inline std::function<void()> MissionStartedTutorialScheme;  // tutorial
    static inline std::function<void()> MissionCompletedTutorialScheme;

    static void UnbindAll() {
        SkinName = {};
        DidUpgradeBeforeRace = {};
        CurrentRacePoints = {};
        CurrentRacePosition = {};
        MissionStartedTutorialScheme = {};
        MissionCompletedTutorialScheme = {};
    }
};
