// save/SaveSettings.h — the six core values of the player's progress and settings, held in
// memory by the game controller and written to the store by SaveController::Save.
#pragma once

struct SaveSettings {
    int TotalTrackLevel = 0;  // the track level reached (1 = first)
    int TotalRaceAmount = 0;  // races finished so far
    bool IsTutorialPassed = false;
    bool IsMusicEnabled = false;
    bool IsSoundEnabled = false;
    bool IsVibrationEnabled = false;

    SaveSettings() = default;
    SaveSettings(int totalTrackLevel, int totalRaceAmount, bool isTutorialPassed, bool isMusicEnabled,
                 bool isSoundEnabled, bool isVibrationEnabled)
        : TotalTrackLevel(totalTrackLevel),
          TotalRaceAmount(totalRaceAmount),
          IsTutorialPassed(isTutorialPassed),
          IsMusicEnabled(isMusicEnabled),
          IsSoundEnabled(isSoundEnabled),
          IsVibrationEnabled(isVibrationEnabled) {}

    bool operator==(const SaveSettings&) const = default;
};
