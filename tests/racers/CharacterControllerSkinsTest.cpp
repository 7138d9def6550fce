// Skins and tubes: ownership through the real save keys, the weighted random unlock, the daily
// skin, equipping, the iron tube's once-a-day rule on an injected clock, the catalogue's
// daily-skin check, and which tube a racer rides.
#include "RosterFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "racers/Character.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using SkinRules = RosterTest;

// Ownership is asked three times: on an empty save, after two recorded unlocks, and with every
// unlockable skin recorded. No state is set on the roster itself, so each change in its answers
// has to come from the save keys.
TEST_F(SkinRules, OwnershipFollowsTheSaveKeysAndSurvivesARestart) {
    EXPECT_TRUE(roster->IsSkinOwned(0)) << "always unlocked";
    EXPECT_TRUE(roster->IsSkinTubeOwned(0, 0)) << "with its tube 0";
    EXPECT_FALSE(roster->IsSkinTubeOwned(0, 1));
    EXPECT_FALSE(roster->IsSkinOwned(2));
    // Skins 1, 2, 3, 4, 6 and 7 make up the six; skin 0 is always unlocked and skin 5 is the daily
    // one.
    EXPECT_EQ(roster->GetUnlockableSkinCount(), 6) << "neither the daily nor the always-unlocked skin";
    EXPECT_EQ(roster->GetUnlockedSkinCount(), 0) << "only recorded skins count";

    SaveController::SaveUnlockedSkin(2, 1);
    // Recording a tube for the always-unlocked skin 0 also makes it count as a recorded skin,
    // which is why the unlocked count reaches 2 below and not 1.
    SaveController::SaveUnlockedSkin(0, 2);
    // Closing and reopening the same folder makes the checks that follow read what was stored, so
    // an unlock held only in memory would fail them.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_TRUE(roster->IsSkinOwned(2));
    EXPECT_TRUE(roster->IsSkinTubeOwned(2, 1));
    EXPECT_FALSE(roster->IsSkinTubeOwned(2, 0)) << "tube 0 is free only for always-unlocked skins";
    EXPECT_TRUE(roster->IsSkinTubeOwned(0, 2));
    EXPECT_EQ(roster->GetUnlockedSkinCount(), 2);

    EXPECT_FALSE(roster->AllUnlockableSkinsUnlocked());
    // Together with skin 2 from above, these complete the six. Skin 2 still has only tube 1, so
    // the all-unlocked answer does not ask for tube 0, whereas the random draw still takes a skin
    // that lacks it.
    for (const int s : {1, 3, 4, 6, 7}) SaveController::SaveUnlockedSkin(s, 0);
    EXPECT_TRUE(roster->AllUnlockableSkinsUnlocked()) << "the daily skin is not needed";
}

// The weights are checked by frequency: 3000 independent draws from an empty save are counted per
// skin and compared with the expected shares.
TEST_F(SkinRules, RandomUnlocksFavourEarlierSkinsAndNeverGiveDailyOrAlwaysSkins) {
    Random::InitState(11);
    std::map<int, int> drawn;
    constexpr int Draws = 3000;
    for (int i = 0; i < Draws; ++i) {
        // Each draw records its skin as owned and so removes it from the next draw. Wiping the
        // save keeps all the candidates in the pool and the weights the same for every round.
        Preferences::DeleteAll();
        ++drawn[roster->UnlockRandomSkin(false)];
    }
    EXPECT_EQ(drawn.count(0), 0u);
    EXPECT_EQ(drawn.count(5), 0u);
    // Skin s enters the draw 8 - s times: 7, 6, 5, 4, 2, 1 of 25.
    for (const auto& [skin, weight] : std::map<int, int>{{1, 7}, {2, 6}, {3, 5}, {4, 4}, {6, 2}, {7, 1}}) {
        // For skin 1 the expected share is 7 / 25 = 0.28. With 3000 draws its standard deviation
        // is about 0.008, so a tolerance of 0.025 leaves roughly three deviations, while
        // neighbouring skins still differ by 0.04 or more.
        EXPECT_NEAR(drawn[skin] / static_cast<double>(Draws), weight / 25.0, 0.025) << "skin " << skin;
    }
}

// Six draws without wiping the save must give six different skins and empty the pool; a seventh
// then has to return -1 and leave the last unlock, the trophies and the equipped skin alone.
TEST_F(SkinRules, UnlockingRunsOutAndThenChangesNothing) {
    // A known trophy balance lets the end of the test show that neither the successful draws nor
    // the empty one took a payment; the caller has to charge for an unlock.
    SaveController::AddTrophies(300);
    std::set<int> unlocked;
    for (int i = 0; i < 6; ++i) {
        const int s = roster->UnlockRandomSkin(false);
        EXPECT_TRUE(unlocked.insert(s).second) << "skin " << s << " came out twice";
        EXPECT_EQ(roster->LastUnlockedCharacterSkinIndex(), s);
        EXPECT_TRUE(SaveController::IsSkinUnlocked(s) && SaveController::IsSkinTubeUnlocked(s, 0));
    }
    // Kept before the failing draw, because -1 must not overwrite the last unlocked skin that the
    // icon lookup and the equip call rely on.
    const int last = roster->LastUnlockedCharacterSkinIndex();
    // Passing true asks for the skin to be equipped as well, so the missing default skin key below
    // also proves that an empty draw equips nothing.
    EXPECT_EQ(roster->UnlockRandomSkin(true), -1);
    EXPECT_EQ(roster->LastUnlockedCharacterSkinIndex(), last);
    EXPECT_EQ(SaveController::GetTrophyCount(), 300) << "the roster spends nothing itself";
    EXPECT_FALSE(HCKeyStore::HasKey(SaveController::DefaultSkinIndexKey)) << "nothing equipped";
}

TEST_F(SkinRules, ASkinWithoutItsTubeZeroIsStillACandidate) {
    // With these five complete and skin 3 holding only tube 2, skin 3 is the single candidate
    // left. The result is therefore certain without seeding the generator.
    for (const int s : {1, 2, 4, 6, 7}) SaveController::SaveUnlockedSkin(s, 0);
    SaveController::SaveUnlockedSkin(3, 2);
    EXPECT_EQ(roster->UnlockRandomSkin(true), 3);
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 3) << "equipped at once";
    // The draw grants and equips tube 0, not the tube 2 that was already owned.
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 0);
}

TEST_F(SkinRules, TheDailySkinIsWonOnceAndEquippedOnlyAfterwards) {
    LogCapture log;
    // A skin and tube other than the defaults make it visible whether the refused call touched the
    // saved choice.
    SaveController::SaveDefaultSkin(2, 1);
    roster->EquipDailySkin();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot equip Daily Skin because it is not unlocked!"));
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 2);

    EXPECT_EQ(roster->UnlockDailySkin(false), 5);
    EXPECT_TRUE(SaveController::IsDailySkinUsed());
    EXPECT_TRUE(roster->IsSkinOwned(5) && roster->IsSkinTubeOwned(5, 0));
    EXPECT_EQ(roster->LastUnlockedCharacterSkinIndex(), 5);
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 2) << "not equipped unless asked";
    // The same call that was refused above now succeeds, because the unlock has been recorded in
    // between. It also replaces the saved tube 1 by tube 0.
    roster->EquipDailySkin();
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 5);
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 0);
}

TEST_F(SkinRules, ACatalogueWithoutADailySkinReportsIt) {
    roster->SetPlayerSkins(TestSkins(8, -1));
    LogCapture log;
    EXPECT_EQ(roster->UnlockDailySkin(true), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Daily Skin found when trying to unlock one!"));
    // A failed unlock must not mark the daily skin as used, or the player would lose the chance
    // without getting anything.
    EXPECT_FALSE(SaveController::IsDailySkinUsed());
}

TEST_F(SkinRules, OnlyTheFirstDailySkinKeepsItsMark) {
    std::vector<PlayerSkin> skins = TestSkins(8, 2);
    // With skin 2 marked by the helper, three skins now carry the mark. The first in catalogue
    // order keeps it and the other two lose it, one log message for each.
    skins[4].IsDailySkin = skins[6].IsDailySkin = true;
    // Capturing has to begin before the catalogue is set, since the surplus marks are found and
    // reported during that call.
    LogCapture log;
    roster->SetPlayerSkins(skins);
    EXPECT_TRUE(roster->PlayerSkins()[2].IsDailySkin);
    EXPECT_FALSE(roster->PlayerSkins()[4].IsDailySkin || roster->PlayerSkins()[6].IsDailySkin);
    EXPECT_EQ(log.Count("Only one skin can be marked as daily skin! Discarding one daily skin."), 2);
}

// Unlocking without equipping and then equipping separately must update the saved choice, the
// selected skin key and the racer already on the track, all in one call.
TEST_F(SkinRules, EquippingTheUnlockedSkinDressesThePlayerAtOnce) {
    Movement& player = Register("Player", true, 0);
    Register("Opponent", false, 1);
    // Saving tube 2 first shows that equipping a newly unlocked skin resets the tube to 0 and does
    // not carry the old index over.
    SaveController::SaveDefaultSkin(0, 2);
    Random::InitState(3);
    const int s = roster->UnlockRandomSkin(false);
    roster->EquipUnlockedSkin();
    EXPECT_EQ(HCKeyStore::GetInt(CharacterController::SelectedSkinIndexKey, -1), s);
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), s);
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 0);
    const CharacterParts& parts = player.GetComponent<Character>()->Parts();
    EXPECT_EQ(parts.headgearMeshRenderer->GetMaterial()->Name(), fmt::format("Hat{}", s));
    EXPECT_EQ(parts.tubeMeshRenderer->GetMaterial()->Name(), fmt::format("Tube{}.0", s));
    // Addresses are compared, so the icon has to be the one inside the roster's own catalogue and
    // not a copy.
    EXPECT_EQ(roster->GetLastUnlockedCharacterSkinIcon(), &roster->PlayerSkins()[static_cast<size_t>(s)].SkinIcon);
}

TEST_F(SkinRules, TheIronTubeIsRiddenOncePerCalendarDay) {
    EXPECT_TRUE(roster->IsIronTubeAvailable()) << "never ridden";
    HCKeyStore::SetString(SaveController::LastIronTubeUseTimeKey, "abc");
    EXPECT_TRUE(roster->IsIronTubeAvailable()) << "an unreadable record counts as long ago";

    struct Case {
        DateTime used;
        DateTime now;
        bool available;
        const char* what;
    };
    // The rows separate a comparison of dates from two tempting shortcuts. Two seconds across
    // midnight are enough while almost fourteen hours within one day are not, so elapsed time
    // cannot decide; the row a month later fails if only the day of the month is compared. A clock
    // turned back gives a different date but an earlier one, which does not free the tube.
    const Case cases[] = {
        {{2024, 3, 9, 10, 0, 0}, {2024, 3, 9, 23, 59, 59}, false, "later the same day"},
        {{2024, 3, 9, 10, 0, 0}, {2024, 3, 10, 0, 0, 0}, true, "at midnight"},
        {{2024, 3, 9, 23, 59, 59}, {2024, 3, 10, 0, 0, 1}, true, "two seconds later, past midnight"},
        {{2024, 3, 9, 0, 0, 0}, {2024, 3, 9, 0, 0, 0}, false, "the same moment"},
        {{2024, 3, 10, 9, 0, 0}, {2024, 3, 9, 22, 0, 0}, false, "the clock turned back a day"},
        {{2024, 3, 9, 10, 0, 0}, {2024, 4, 9, 8, 0, 0}, true, "a month later, on the same day of the month"},
        {{2023, 12, 31, 23, 0, 0}, {2024, 1, 1, 1, 0, 0}, true, "into the new year"},
    };
    for (const Case& c : cases) {
        // Marking the tube as used stores the clock's current time, so the clock must stand at the
        // moment of use first and move to the moment of the question afterwards.
        Clock::SetNowForTesting(c.used);
        SaveController::SetIronTubeAsUsed();
        Clock::SetNowForTesting(c.now);
        EXPECT_EQ(roster->IsIronTubeAvailable(), c.available) << c.what;
    }
    // Just before and just after midnight, to the tick.
    Clock::SetNowForTesting(DateTime(2024, 6, 1, 18, 0, 0));
    SaveController::SetIronTubeAsUsed();
    // One tick before 2 June still belongs to 1 June, the day of use.
    Clock::SetNowForTesting(DateTime(2024, 6, 2).Add(TimeSpan(-1)));
    EXPECT_FALSE(roster->IsIronTubeAvailable());
    Clock::SetNowForTesting(DateTime(2024, 6, 2));
    EXPECT_TRUE(roster->IsIronTubeAvailable());
}

TEST_F(SkinRules, RandomSkinDrawsNeverGiveThePlayersSkin) {
    Random::InitState(5);
    // First, middle and last index of the eight skins, so an exclusion that slips by one at either
    // end of the catalogue shows up.
    for (const int player : {0, 3, 7}) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(roster->GetRandomCharacterSkinIndex(player));
        EXPECT_EQ(seen.count(player), 0u);
        EXPECT_EQ(seen.size(), 7u) << "every other skin comes up";
    }
    // With one skin there is nothing other than the player's to choose, so the call has to give
    // that skin back and report an error.
    roster->SetPlayerSkins(TestSkins(1, -1));
    LogCapture log;
    EXPECT_EQ(roster->GetRandomCharacterSkinIndex(0), 0) << "a one-skin catalogue answers instead of drawing forever";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "two skins"));
}

TEST_F(SkinRules, PlayersRideTheirChosenTubeOpponentsARandomOneAndAnOverrideWins) {
    const PlayerSkin& skin = roster->PlayerSkins()[4];
    EXPECT_EQ(skin.SelectedTubeMaterial()->Name(), "Tube4.0") << "nothing chosen: tube 0";
    // The skin is a const reference and each check uses the result of Initialize, so the catalogue
    // entry keeps no chosen tube. The loop below depends on that to see random tubes on the
    // opponent.
    EXPECT_EQ(skin.Initialize(2, false).SelectedTubeMaterial()->Name(), "Tube4.2");
    // The tubes are 0 to 2, so index 9 is brought down to 2.
    EXPECT_EQ(skin.Initialize(9, false).SelectedTubeMaterial()->Name(), "Tube4.2") << "a stale saved index stays in the list";
    EXPECT_EQ(skin.Initialize(1, true).SelectedTubeMaterial()->Name(), "Iron");
    EXPECT_EQ(skin.Initialize(1, false).TubePrices, (std::vector<int>{5, 20, 50}));

    Movement& player = MakeRacer("Player", true);
    Movement& opponent = MakeRacer("Opponent");
    Character& p = *player.GetComponent<Character>();
    Character& o = *opponent.GetComponent<Character>();
    const auto tube = [](const Character& c) { return c.Parts().tubeMeshRenderer->GetMaterial()->Name(); };
    Random::InitState(2);
    std::set<std::string> opponentTubes;
    // If the three tubes are equally likely, missing one of them in 60 rounds has a chance of
    // about one in ten billion; the player must show tube 0 in each round.
    for (int i = 0; i < 60; ++i) {
        p.SetCharacterSkin(skin);
        o.SetCharacterSkin(skin);
        EXPECT_EQ(tube(p), "Tube4.0");
        opponentTubes.insert(tube(o));
    }
    EXPECT_EQ(opponentTubes, (std::set<std::string>{"Tube4.0", "Tube4.1", "Tube4.2"}));
    o.SetCharacterSkin(skin.Initialize(1, false));
    EXPECT_EQ(tube(o), "Tube4.1") << "a chosen tube holds for opponents too";
    // The override material takes the place of the skin's own tube, and the skin is given by its
    // catalogue index here.
    p.SetCharacterSkin(4, roster->IronTubeMaterial());
    EXPECT_EQ(tube(p), "Iron");
}

TEST_F(SkinRules, TubeAndIconLookupsClampTheSkinIndex) {
    // Only the skin index is clamped: 42 becomes 7, the last skin, while tube 3, one past the
    // last, gives null in the next check. Callers must be ready for that null.
    EXPECT_EQ(roster->GetCharacterTubeMaterial(42, 1)->Name(), "Tube7.1");
    EXPECT_EQ(roster->GetCharacterTubeMaterial(2, 3), nullptr);
    Random::InitState(9);
    std::set<int> tubes;
    for (int i = 0; i < 100; ++i) tubes.insert(roster->GetRandomCharacterTubeIndex(-4));
    EXPECT_EQ(tubes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(roster->GetLastUnlockedCharacterSkinIcon(), &roster->PlayerSkins()[1].SkinIcon) << "skin 1 before any unlock";
}

}  // namespace
