/*
 * Checks the game's saved progress from both sides: values go in through SaveController and are
 * read as raw Preferences keys, or raw keys are planted and read back through SaveController. The
 * static calls share whichever store is open, so the table tests erase or overwrite the keys they
 * use before each case. Reopening the store separates what reached the file from what was only
 * held in memory. Between them the tests fix the key names, the first-run defaults, the strictness
 * of flags and the limits of the balances.
 */
#include "save/SaveController.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "save/HCKeyStore.h"
#include "support/TempStoreTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using SaveControllerTest = TempStoreTest;

TEST_F(SaveControllerTest, AFirstRunHasTheFirstRunValues) {
    // The arguments are track level, race count, tutorial passed, music, sound and vibration, in
    // that order.
    EXPECT_EQ(SaveController::Load(), SaveSettings(1, 0, false, true, true, true));
    EXPECT_EQ(SaveController::GetPointCount(), 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 0);
    for (int upgrade = 0; upgrade < 3; ++upgrade) EXPECT_EQ(SaveController::GetUpgradeLevel(upgrade), 1);
    EXPECT_TRUE(SaveController::GetAdsEnabled());
    // Skin 0 counts as locked too, although it is the default skin: the store reports only unlocks
    // that were saved.
    for (int skin = 0; skin < 8; ++skin) {
        EXPECT_FALSE(SaveController::IsSkinUnlocked(skin));
        EXPECT_FALSE(SaveController::IsSkinTubeUnlocked(skin, 0));
    }
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 0);
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 0);
    EXPECT_FALSE(SaveController::IsDailySkinUsed());
    EXPECT_FALSE(SaveController::IsNeverShowRateUs());
    EXPECT_EQ(SaveController::IsTutorialToolTipShown(), 0);
    EXPECT_EQ(SaveController::IsTutorialTextShown(), 0);
    EXPECT_EQ(SaveController::GetLastIronTubeUseTime().Ticks(), 0);
    EXPECT_EQ(SaveController::GetTotalRaceAmmount(), 0);
    // The reads above must not create the key, so a race count of 0 can still be told from one
    // that was saved.
    EXPECT_FALSE(SaveController::HasKeyRaceAmmount());
}

TEST_F(SaveControllerTest, WhatOneRunSavedTheNextRunLoads) {
    // Neighbouring flags differ, so two flags swapped between saving and loading would show.
    const SaveSettings saved(4, 17, true, false, true, false);
    SaveController::Save(saved);
    SaveController::AddPoints(250);
    // One call unlocks the skin and a single tube of it; tube 1 of the same skin stays locked
    // below.
    SaveController::SaveUnlockedSkin(3, 2);
    Reopen();
    EXPECT_EQ(SaveController::Load(), saved);
    EXPECT_EQ(SaveController::GetPointCount(), 250);
    EXPECT_TRUE(SaveController::IsSkinUnlocked(3));
    EXPECT_TRUE(SaveController::IsSkinTubeUnlocked(3, 2));
    EXPECT_FALSE(SaveController::IsSkinTubeUnlocked(3, 1));
    EXPECT_EQ(SaveController::GetTotalRaceAmmount(), 17);
    EXPECT_TRUE(SaveController::HasKeyRaceAmmount());
}

// The stored keys are the game's file format: each operation must write its key with its value.
TEST_F(SaveControllerTest, EachOperationWritesItsKeyAsAnInteger) {
    struct Case {
        std::function<void()> operation;
        const char* key;
        int stored;
    } cases[] = {
        {[] { SaveController::Save(SaveSettings(6, 9, true, false, true, true)); }, "TotalTrackLevel", 6},
        {[] { SaveController::Save(SaveSettings(6, 9, true, false, true, true)); }, "TotalRaceAmount", 9},
        {[] { SaveController::Save(SaveSettings(6, 9, true, false, true, true)); }, "IsTutorialPassed", 1},
        {[] { SaveController::Save(SaveSettings(6, 9, true, false, true, true)); }, "IsMusicEnabled", 0},
        {[] { SaveController::Save(SaveSettings(6, 9, true, false, true, true)); }, "IsSoundEnabled", 1},
        {[] { SaveController::Save(SaveSettings(6, 9, true, false, false, false)); }, "IsVibrationEnabled", 0},
        {[] { SaveController::AddPoints(12); }, "PointCount", 12},
        {[] { SaveController::AddTrophies(5); }, "TrophyCount", 5},
        {[] { SaveController::SetUpgradeLevel(0, 4); }, "UpgradeSpeedLevel", 4},
        {[] { SaveController::SetUpgradeLevel(1, 5); }, "UpgradeBoostLevel", 5},
        {[] { SaveController::SetUpgradeLevel(2, 6); }, "UpgradePointsLevel", 6},
        {[] { SaveController::SaveDefaultSkin(3, 2); }, "DefaultSkinIndex", 3},
        {[] { SaveController::SaveDefaultSkin(3, 2); }, "DefaultSkinTubeIndex", 2},
        {[] { SaveController::SaveUnlockedSkin(3, 2); }, "SkinUnlocked[3]", 1},
        {[] { SaveController::SaveUnlockedSkin(3, 2); }, "SkinTubeUnlocked[3][2]", 1},
        {[] { SaveController::SaveUnlockedSkin(12, 10); }, "SkinTubeUnlocked[12][10]", 1},
        {[] { SaveController::SetDailySkinUsed(); }, "DailySkinUsed", 1},
        {[] { SaveController::DisableAds(); }, "adsDisabledKey", 1},
        {[] { SaveController::EnableAds(); }, "adsDisabledKey", 0},
        {[] { SaveController::SetNeverShowRateUs(); }, "NeverShowRateUs", 1},
        {[] { SaveController::SetTutorialToolTipShown(1); }, "UpgradeToolTipShown", 1},
        {[] { SaveController::SetTutorialTextShown(1); }, "UpgradeTextShown", 1},
    };
    for (const Case& c : cases) {
        // Several cases share a key or an operation, so a value left by the case before could hide
        // a write that did not happen.
        Preferences::DeleteAll();
        c.operation();
        // No case stores -99, so a missing key fails even where the expected value is 0, as for
        // EnableAds.
        EXPECT_EQ(Preferences::GetInt(c.key, -99), c.stored) << c.key;
    }
}

// A flag is true only when its integer equals 1, so 2 and -1 read as false. Advertising is the
// reverse: it is on only at 0, so any unexpected value in its key leaves it off. The tooltip state
// is returned as the integer itself, so a stored 2 comes back as 2.
TEST_F(SaveControllerTest, FlagsAreSetOnlyByExactlyOneAndAdsOnlyByZero) {
    struct Case {
        const char* key;
        int stored;
        std::function<bool()> read;
        bool expected;
    } cases[] = {
        {"IsMusicEnabled", 2, [] { return SaveController::Load().IsMusicEnabled; }, false},
        {"IsMusicEnabled", 1, [] { return SaveController::Load().IsMusicEnabled; }, true},
        {"IsSoundEnabled", -1, [] { return SaveController::Load().IsSoundEnabled; }, false},
        {"IsTutorialPassed", 2, [] { return SaveController::Load().IsTutorialPassed; }, false},
        {"SkinUnlocked[0]", 2, [] { return SaveController::IsSkinUnlocked(0); }, false},
        {"DailySkinUsed", 2, [] { return SaveController::IsDailySkinUsed(); }, false},
        {"NeverShowRateUs", 2, [] { return SaveController::IsNeverShowRateUs(); }, false},
        {"adsDisabledKey", 2, [] { return SaveController::GetAdsEnabled(); }, false},
        {"adsDisabledKey", -1, [] { return SaveController::GetAdsEnabled(); }, false},
        {"adsDisabledKey", 0, [] { return SaveController::GetAdsEnabled(); }, true},
        {"UpgradeToolTipShown", 2, [] { return SaveController::IsTutorialToolTipShown() == 2; }, true},
        {"Anything", 2, [] { return HCKeyStore::GetBool("Anything"); }, true},  // the helper is not strict
    };
    for (const Case& c : cases) {
        Preferences::DeleteAll();
        Preferences::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    }
    // A text or a real holding a whole number reads as that number; anything else as missing.
    Preferences::DeleteAll();
    Preferences::SetString("TotalTrackLevel", "5");
    // Music defaults to true, so the false expected below proves that the real 0.0 was read; sound
    // stays true because "on" counts as missing.
    Preferences::SetFloat("IsMusicEnabled", 0.0f);
    Preferences::SetString("IsSoundEnabled", "on");
    EXPECT_EQ(SaveController::Load(), SaveSettings(5, 0, false, false, true, true));
}

// The answer is kept between changes of the store; it must still follow every change and every store.
TEST_F(SaveControllerTest, TheAdvertisingAnswerFollowsTheStoreItIsAskedOf) {
    // Asking once here fills the kept answer with false, which the next store must not inherit.
    SaveController::DisableAds();
    EXPECT_FALSE(SaveController::GetAdsEnabled());
    // This folder has to outlive the store opened in it, which is closed before the test ends.
    TempFolder other;
    ASSERT_TRUE(Preferences::Open(other.Path()));
    EXPECT_TRUE(SaveController::GetAdsEnabled()) << "another store";
    Preferences::Close();
    EXPECT_TRUE(SaveController::GetAdsEnabled()) << "no store";
    Reopen();
    // The answer was true a moment ago, so a kept one would fail here.
    EXPECT_FALSE(SaveController::GetAdsEnabled()) << "the first store again";
    // Deleting the key has to count as a change, just as writing it does.
    Preferences::DeleteKey(SaveController::AdsDisabledKey);
    EXPECT_TRUE(SaveController::GetAdsEnabled());
}

// Subtracting stops at 0 even when the balance started below it, so -20 minus 5 gives 0, while
// adding -50 to 30 gives -20. A negative count reverses the direction: 30 minus -5 is 35. In the
// last case 5 minus INT_MIN is 2147483653, which int cannot hold, so the result stops at INT_MAX;
// negating the count as an int would overflow before that.
TEST_F(SaveControllerTest, SubtractingClampsAtZeroAddingDoesNot) {
    struct Case {
        int start;
        bool subtract;
        int count;
        int stored;
    } cases[] = {
        {30, true, 50, 0},   {30, true, 10, 20},        {30, false, 15, 45},
        {30, false, -50, -20}, {-20, true, 5, 0},       {30, true, -5, 35},
        {INT_MAX - 1, false, 10, INT_MAX},  // stays an integer instead of wrapping round
        {5, true, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        // The start is written directly because going through AddPoints would apply the very
        // arithmetic under test.
        Preferences::SetInt("PointCount", c.start);
        Preferences::SetInt("TrophyCount", c.start);
        const int points = c.subtract ? SaveController::SubtractPoints(c.count) : SaveController::AddPoints(c.count);
        const int trophies =
            c.subtract ? SaveController::SubtractTrophies(c.count) : SaveController::AddTrophies(c.count);
        EXPECT_EQ(points, c.stored) << c.start << (c.subtract ? " - " : " + ") << c.count;
        EXPECT_EQ(trophies, c.stored);
        // The returned balance and the stored one are checked apart, since callers may use either.
        EXPECT_EQ(SaveController::GetPointCount(), c.stored);
        EXPECT_EQ(SaveController::GetTrophyCount(), c.stored);
    }
}

TEST_F(SaveControllerTest, UpgradeIndicesOutsideTheThreeReadOneAndWriteNothing) {
    SaveController::SetUpgradeLevel(3, 9);
    SaveController::SetUpgradeLevel(-1, 9);
    // These are the keys of the first and last upgrade, which -1 and 3 would hit if the index were
    // clamped into range.
    EXPECT_FALSE(Preferences::HasKey("UpgradeSpeedLevel"));
    EXPECT_FALSE(Preferences::HasKey("UpgradePointsLevel"));
    // With 7 stored for upgrade 0, an index of -1 clamped to 0 would read 7 instead of 1.
    Preferences::SetInt("UpgradeSpeedLevel", 7);
    EXPECT_EQ(SaveController::GetUpgradeLevel(0), 7);
    EXPECT_EQ(SaveController::GetUpgradeLevel(3), 1);
    EXPECT_EQ(SaveController::GetUpgradeLevel(-1), 1);
}

TEST_F(SaveControllerTest, ResetSaveErasesEveryKeyAndSavesTheFirstRun) {
    SaveController::Save(SaveSettings(9, 40, true, false, false, false));
    SaveController::AddPoints(500);
    SaveController::SaveUnlockedSkin(2, 1);
    // These keys are written past SaveController, so a reset that removed only the keys it saves
    // itself would leave them behind.
    Preferences::SetString("CurrentTasks", "3:7/5:2/9:30");
    Preferences::SetString("LastTaskDate", "638456007420000000");
    Preferences::SetString("needGLD_group", "B");
    Preferences::SetInt("needGLD_remove_users", 1);

    EXPECT_EQ(SaveController::ResetSave(), SaveSettings(1, 0, false, true, true, true));
    // Reopening shows that the erasure reached the file and not just the values in memory.
    Reopen();
    for (const char* erased : {"PointCount", "SkinUnlocked[2]", "CurrentTasks", "LastTaskDate", "needGLD_group",
                               "needGLD_remove_users"}) {
        EXPECT_FALSE(Preferences::HasKey(erased)) << erased;
    }
    // The default of -1 proves that the first-run values were written; Load alone would give the
    // same answer from missing keys.
    EXPECT_EQ(Preferences::GetInt("TotalTrackLevel", -1), 1);
    EXPECT_EQ(Preferences::GetInt("IsMusicEnabled", -1), 1);
    EXPECT_EQ(SaveController::Load(), SaveSettings(1, 0, false, true, true, true));
}

TEST_F(SaveControllerTest, TheIronTubeUseIsStoredAsDecimalTicksOfTheLocalTime) {
    // A fixed clock makes the stored text predictable. Ticks are 100 ns steps counted from the
    // start of year 1.
    const DateTime now(2024, 3, 9, 17, 5, 42, DateTimeKind::Local);
    Clock::SetNowForTesting(now);
    SaveController::SetIronTubeAsUsed();
    // This is the bare tick count without the kind bits that HCKeyStore::SetDateTime packs in, so
    // the two date formats are not interchangeable.
    EXPECT_EQ(Preferences::GetString("LastIronTubeUseTime"), "638456007420000000");
    EXPECT_EQ(SaveController::GetLastIronTubeUseTime(), now);

    // Each of these reads as 0 ticks, the same as a tube that has not been used. "12abc" must not
    // be taken as 12, and the last text is too large for 64 bits.
    for (const char* unreadable : {"abc", "", "-5", "12abc", "99999999999999999999"}) {
        Preferences::SetString("LastIronTubeUseTime", unreadable);
        EXPECT_EQ(SaveController::GetLastIronTubeUseTime().Ticks(), 0) << unreadable;
    }
}

}  // namespace
