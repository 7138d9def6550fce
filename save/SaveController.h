// save/SaveController.h — every key of the player's own progress with its type and default,
// typed access to each, and the six core values to and from SaveSettings.
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"
#include "save/SaveSettings.h"

#include <string>
#include <string_view>

class SaveController {
public:
    static constexpr std::string_view TotalTrackLevelKey = "TotalTrackLevel";
    static constexpr std::string_view TotalRaceAmountKey = "TotalRaceAmount";
    static constexpr std::string_view IsTutorialPassedKey = "IsTutorialPassed";
    static constexpr std::string_view IsMusicEnabledKey = "IsMusicEnabled";
    static constexpr std::string_view IsSoundEnabledKey = "IsSoundEnabled";
    static constexpr std::string_view IsVibrationEnabledKey = "IsVibrationEnabled";
    static constexpr std::string_view PointCountKey = "PointCount";
    static constexpr std::string_view TrophyCountKey = "TrophyCount";
    static constexpr std::string_view UpgradeSpeedLevelKey = "UpgradeSpeedLevel";
    static constexpr std::string_view UpgradeBoostLevelKey = "UpgradeBoostLevel";
    static constexpr std::string_view UpgradePointsLevelKey = "UpgradePointsLevel";
    static constexpr std::string_view DefaultSkinIndexKey = "DefaultSkinIndex";
    static constexpr std::string_view DefaultSkinTubeIndexKey = "DefaultSkinTubeIndex";
    static constexpr std::string_view DailySkinUsedKey = "DailySkinUsed";
    static constexpr std::string_view LastIronTubeUseTimeKey = "LastIronTubeUseTime";
    static constexpr std::string_view AdsDisabledKey = "adsDisabledKey";
    static constexpr std::string_view NeverShowRateUsKey = "NeverShowRateUs";
    static constexpr std::string_view UpgradeToolTipShownKey = "UpgradeToolTipShown";
    static constexpr std::string_view UpgradeTextShownKey = "UpgradeTextShown";

    // The six core keys with their first-run defaults (1, 0, false, true, true, true).
    static SaveSettings Load();
    // Writes the six core keys in the record's order, then flushes the store.
    static void Save(const SaveSettings& saveSettings);
    // Erases every key of the store (also those of other parts of the game), then saves and returns
    // the first-run record.
    static SaveSettings ResetSave();

    // "SkinUnlocked[3]" and "SkinTubeUnlocked[3][2]".
    static std::string GetSkinUnlockedKey(int skinIndex);
    static std::string GetSkinTubeUnlockedKey(int skinIndex, int tubeIndex);
    // Marks the skin and that tube of it as owned.
    static void SaveUnlockedSkin(int skinIndex, int tubeIndex);
    static bool IsSkinUnlocked(int skinIndex);
    static bool IsSkinTubeUnlocked(int skinIndex, int tubeIndex);

    static void SaveDefaultSkin(int skinIndex, int tubeIndex);
    static int GetDefaultSkinIndex();
    static int GetDefaultSkinTubeIndex();

    static bool IsDailySkinUsed();
    static void SetDailySkinUsed();

    // Stores the current local time as decimal ticks.
    static void SetIronTubeAsUsed();
    // The stored time of the last use; tick 0 when missing or unreadable (the last use counts as
    // long ago).
    static DateTime GetLastIronTubeUseTime();

    // Upgrade 0 is speed, 1 boost, 2 points; other indices read 1 and are not written.
    // The key of an upgrade's level; empty for an index outside 0 to 2.
    static std::string_view UpgradeLevelKey(int upgradeIndex);
    static int GetUpgradeLevel(int upgradeIndex);
    static void SetUpgradeLevel(int upgradeIndex, int upgradeLevel);

    // Balances. Adding does not clamp (a negative count may make a balance negative); subtracting
    // stores at least 0. Each returns the stored balance.
    static int GetPointCount();
    static int AddPoints(int count);
    static int SubtractPoints(int count);
    // Raised with the points a subtraction actually took off the balance (a purchase).
    static Event<int>& PointsSpent();
    static int GetTrophyCount();
    static int AddTrophies(int count);
    static int SubtractTrophies(int count);
    // Raised with the trophies a subtraction actually took off the balance (a purchase), for
    // whoever counts what the player spends.
    static Event<int>& TrophiesSpent();

    // The ads flag is stored inverted: ads are on only while the stored integer is 0.
    static void EnableAds();
    static void DisableAds();
    static bool GetAdsEnabled();

    static bool IsNeverShowRateUs();
    static void SetNeverShowRateUs();

    // Stored and returned as plain integers (0 or 1 by convention).
    static int IsTutorialToolTipShown();
    static void SetTutorialToolTipShown(int value);
    static int IsTutorialTextShown();
    static void SetTutorialTextShown(int value);

    // The race count as stored, not as held in memory by the game controller.
    static int GetTotalRaceAmmount();
    static bool HasKeyRaceAmmount();

private:
    static constexpr bool isHardSaveReset = true;
};
