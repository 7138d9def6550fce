// save/SaveController.cpp — reads and writes of the progress keys through HCKeyStore.
#include "save/SaveController.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "save/HCKeyStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace {

// Flags the game wrote as 0/1 count as set only when exactly 1.
bool IsOne(std::string_view key, int defaultValue) { return HCKeyStore::GetInt(key, defaultValue) == 1; }

// Levels start at 1 and counts at 0; balances may go below 0 only through AddPoints.
int Level(std::string_view key) { return HCKeyStore::GetInt(key, 1, 1, INT_MAX); }
// A negative stored count reads as 0.
int Count(std::string_view key) { return HCKeyStore::GetInt(key, 0, 0, INT_MAX); }

// A balance changes in one step of the store, within the range of the stored integer.
int Add(std::string_view key, int count) { return HCKeyStore::AddInt(key, count, 0, INT_MIN, INT_MAX); }

// Subtracting stops at 0; a balance that is already below 0 (AddPoints allows it) is raised to 0.
int Subtract(std::string_view key, int count) {
    // Negating INT_MIN would overflow an int, so the nearest value that fits is used.
    const int delta = count == INT_MIN ? INT_MAX : -count;
    // The lower limit of 0 does the stopping: a balance of 5 less 8 gives 0, not -3.
    return HCKeyStore::AddInt(key, delta, 0, 0, INT_MAX);
}

// Subtract, telling `spent` what actually went out of the balance.
int Spend(std::string_view key, int count, Event<int>& spent) {
    // Read before subtracting, since the stop at 0 can make the real change smaller than count.
    const int before = HCKeyStore::GetInt(key, 0);
    const int after = Subtract(key, count);
    // A balance of 5 with count 8 raises 3. Nothing is raised when the balance did not fall, as
    // with a count of 0 or a balance raised from -4 to 0.
    if (after < before) spent.Raise(before - after);
    return after;
}

}  // namespace

// An index outside 0 to 2 has no key; GetUpgradeLevel and SetUpgradeLevel both test for that
// before touching the store.
std::string_view SaveController::UpgradeLevelKey(int upgradeIndex) {
    switch (upgradeIndex) {
        case 0: return UpgradeSpeedLevelKey;
        case 1: return UpgradeBoostLevelKey;
        case 2: return UpgradePointsLevelKey;
        default: return {};
    }
}

SaveSettings SaveController::Load() {
    // With no keys stored this gives level 1, no races, the tutorial not passed, and music, sound
    // and vibration on, the same values ResetSave writes. The two sets of defaults have to be
    // changed together.
    return SaveSettings(Level(TotalTrackLevelKey), Count(TotalRaceAmountKey),
                        IsOne(IsTutorialPassedKey, 0), IsOne(IsMusicEnabledKey, 1), IsOne(IsSoundEnabledKey, 1),
                        IsOne(IsVibrationEnabledKey, 1));
}

void SaveController::Save(const SaveSettings& saveSettings) {
    HCKeyStore::SetInt(TotalTrackLevelKey, saveSettings.TotalTrackLevel);
    HCKeyStore::SetInt(TotalRaceAmountKey, saveSettings.TotalRaceAmount);
    HCKeyStore::SetBool(IsTutorialPassedKey, saveSettings.IsTutorialPassed);
    HCKeyStore::SetBool(IsMusicEnabledKey, saveSettings.IsMusicEnabled);
    HCKeyStore::SetBool(IsSoundEnabledKey, saveSettings.IsSoundEnabled);
    HCKeyStore::SetBool(IsVibrationEnabledKey, saveSettings.IsVibrationEnabled);
    // Called once after all six values are set. The single-value setters in this file do not call
    // it.
    HCKeyStore::Save();
}

SaveSettings SaveController::ResetSave() {
    // Deleting comes first, or it would remove the fresh values written below. Without the hard
    // reset only the six keys of Save are overwritten, so balances, unlocked skins and upgrades
    // remain.
    if (isHardSaveReset) HCKeyStore::DeleteAll();
    const SaveSettings firstRun(1, 0, false, true, true, true);
    Save(firstRun);
    return firstRun;
}

// Skin 3 is stored under "SkinUnlocked[3]". Changing this format would make skins already unlocked
// read as locked.
std::string SaveController::GetSkinUnlockedKey(int skinIndex) { return fmt::format("SkinUnlocked[{}]", skinIndex); }

std::string SaveController::GetSkinTubeUnlockedKey(int skinIndex, int tubeIndex) {
    return fmt::format("SkinTubeUnlocked[{}][{}]", skinIndex, tubeIndex);
}

// Writes both keys because skin and tube are checked separately. Unlocking a second tube of an
// owned skin just writes the skin's 1 again.
void SaveController::SaveUnlockedSkin(int skinIndex, int tubeIndex) {
    HCKeyStore::SetInt(GetSkinUnlockedKey(skinIndex), 1);
    HCKeyStore::SetInt(GetSkinTubeUnlockedKey(skinIndex, tubeIndex), 1);
}

bool SaveController::IsSkinUnlocked(int skinIndex) { return IsOne(GetSkinUnlockedKey(skinIndex), 0); }

bool SaveController::IsSkinTubeUnlocked(int skinIndex, int tubeIndex) {
    return IsOne(GetSkinTubeUnlockedKey(skinIndex, tubeIndex), 0);
}

void SaveController::SaveDefaultSkin(int skinIndex, int tubeIndex) {
    HCKeyStore::SetInt(DefaultSkinIndexKey, skinIndex);
    HCKeyStore::SetInt(DefaultSkinTubeIndexKey, tubeIndex);
}

// A missing or negative index reads as 0, but no upper limit is applied here, so callers must
// check it against the catalogue.
int SaveController::GetDefaultSkinIndex() { return Count(DefaultSkinIndexKey); }
int SaveController::GetDefaultSkinTubeIndex() { return Count(DefaultSkinTubeIndexKey); }

bool SaveController::IsDailySkinUsed() { return IsOne(DailySkinUsedKey, 0); }
void SaveController::SetDailySkinUsed() { HCKeyStore::SetInt(DailySkinUsedKey, 1); }

void SaveController::SetIronTubeAsUsed() {
    // Stores bare ticks, not the binary form SetDateTime writes, so it has to be read back with
    // ParseTicks and not with GetDateTime.
    HCKeyStore::SetString(LastIronTubeUseTimeKey, std::to_string(Clock::Now().Ticks()));
}

DateTime SaveController::GetLastIronTubeUseTime() {
    const std::optional<DateTime> lastUse = DateTime::ParseTicks(HCKeyStore::GetString(LastIronTubeUseTimeKey, ""));
    // A missing or unparsable time gives a default-constructed DateTime.
    return lastUse.value_or(DateTime());
}

int SaveController::GetUpgradeLevel(int upgradeIndex) {
    const std::string_view key = UpgradeLevelKey(upgradeIndex);
    // An index without a key reads as level 1, the same as an upgrade never bought.
    return key.empty() ? 1 : Level(key);
}

void SaveController::SetUpgradeLevel(int upgradeIndex, int upgradeLevel) {
    const std::string_view key = UpgradeLevelKey(upgradeIndex);
    // The level is written as given, but Level reads anything below 1 as 1, so a stored 0 comes
    // back as 1.
    if (!key.empty()) HCKeyStore::SetInt(key, upgradeLevel);
}

int SaveController::GetPointCount() { return HCKeyStore::GetInt(PointCountKey, 0); }
// A negative count can take the balance below 0, and PointsSpent is not raised for it;
// SubtractPoints does both the stop and the event.
int SaveController::AddPoints(int count) { return Add(PointCountKey, count); }
int SaveController::SubtractPoints(int count) { return Spend(PointCountKey, count, PointsSpent()); }

Event<int>& SaveController::PointsSpent() {
    // Built on the first call and shared by every later one, so subscribers and Spend reach the
    // same event.
    static Event<int> event;
    return event;
}
int SaveController::GetTrophyCount() { return HCKeyStore::GetInt(TrophyCountKey, 0); }
int SaveController::AddTrophies(int count) { return Add(TrophyCountKey, count); }
int SaveController::SubtractTrophies(int count) { return Spend(TrophyCountKey, count, TrophiesSpent()); }

Event<int>& SaveController::TrophiesSpent() {
    static Event<int> event;
    return event;
}

void SaveController::EnableAds() { HCKeyStore::SetInt(AdsDisabledKey, 0); }
void SaveController::DisableAds() { HCKeyStore::SetInt(AdsDisabledKey, 1); }
// Asked every frame while a banner is up. Only this game switches advertising, so the answer is
// read again only once the store has changed.
bool SaveController::GetAdsEnabled() {
    // Empty until the first call, and an empty optional never equals a revision, so the first call
    // always reads the store.
    static std::optional<std::uint64_t> readAt;
    static bool enabled = true;
    if (readAt != Preferences::Revision()) {
        // The key says disabled, so the test is inverted: a missing key means ads are on. Any
        // value other than 0 turns them off, unlike the flags read with IsOne.
        enabled = HCKeyStore::GetInt(AdsDisabledKey, 0) == 0;
        readAt = Preferences::Revision();
    }
    return enabled;
}

bool SaveController::IsNeverShowRateUs() { return IsOne(NeverShowRateUsKey, 0); }
void SaveController::SetNeverShowRateUs() { HCKeyStore::SetInt(NeverShowRateUsKey, 1); }

// The stored number is returned unchanged, not reduced to 0 or 1, so values above 1 reach the
// caller.
int SaveController::IsTutorialToolTipShown() { return HCKeyStore::GetInt(UpgradeToolTipShownKey, 0); }
void SaveController::SetTutorialToolTipShown(int value) { HCKeyStore::SetInt(UpgradeToolTipShownKey, value); }
int SaveController::IsTutorialTextShown() { return HCKeyStore::GetInt(UpgradeTextShownKey, 0); }
void SaveController::SetTutorialTextShown(int value) { HCKeyStore::SetInt(UpgradeTextShownKey, value); }

int SaveController::GetTotalRaceAmmount() { return Count(TotalRaceAmountKey); }
// Tells a key never written from a stored 0, which GetTotalRaceAmmount returns alike.
bool SaveController::HasKeyRaceAmmount() { return HCKeyStore::HasKey(TotalRaceAmountKey); }
