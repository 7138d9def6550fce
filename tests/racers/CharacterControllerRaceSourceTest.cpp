// The screens' view of the racers: the player's place and node, the loaded slide's length, each
// racer's progress and the finishing order with the opponents' nicknames.
#include "RosterFixture.h"

#include "engine/core/SceneManager.h"
#include "flow/GameController.h"
#include "race/TrackController.h"
#include "racers/Character.h"
#include "racers/CharacterControllerRaceSource.h"

#include <gtest/gtest.h>

namespace {

// Loads a track scene through TrackController and puts racers on it, then checks what
// CharacterControllerRaceSource reports. The slide is made of 41 nodes spaced 10 apart, so it is
// 400 long and progress is the distance ridden divided by that. The source is a shared instance
// that reads the current state, so a track must be loaded before its length means anything.
class RaceSourceTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        source = &CharacterControllerRaceSource::Shared();
        EXPECT_EQ(source->SlideNodeCount(), 0) << "no track loaded yet";
        GameObject* controllers = GameObject::Create("Controllers");
        controllers->AddComponent<GameController>()->SaveSettings().TotalTrackLevel = 1;
        auto* tracks = controllers->AddComponent<TrackController>();
        TrackControllerSettings settings;
        settings.TrackSceneIndexes = {2};
        tracks->Configure(settings);
        // The scene has to be registered before Initialize, which starts loading it by this index.
        SceneManager::RegisterScene(2, "Track1", [](Scene&) {
            TrackFixture layout;
            layout.nodeCount = 41;
            layout.spacing = 10;
            MakeTrack(layout);
        });
        tracks->Initialize();
        // Loading takes some frames, so the track pointer is taken only once it is set.
        ASSERT_TRUE(FramesUntil([tracks] { return tracks->Track() != nullptr; }, 10));
        track = tracks->Track();
    }
    void TearDown() override {
        RosterTest::TearDown();
        // The registry is not cleared by the base teardown, and an entry left there would reach
        // later tests.
        SceneManager::ClearRegistry();
    }

    CharacterControllerRaceSource* source = nullptr;
};

TEST_F(RaceSourceTest, TheScreensSeeTheRosterAndTheLoadedSlide) {
    Movement& opponent = Register("Opponent");
    opponent.GetComponent<Character>()->SetNickName("Wave");
    Movement& player = Register("Player", true);
    Ride(opponent, 300);
    Ride(player, 100);
    EXPECT_EQ(source->GetPlayerRacePosition(), 2);
    EXPECT_EQ(source->PlayerNodeIndex(), player.CurrentNodeIndex());
    EXPECT_EQ(source->SlideNodeCount(), 41);

    // Starts with three stale entries for two racers, so the call must both shrink the list and
    // overwrite what stays.
    std::vector<RacerProgress> progress{{0.9f, true}, {0.9f, true}, {0.9f, true}};
    source->GetRacerProgress(progress);
    ASSERT_EQ(progress.size(), 2u);
    // 300 of 400 is 0.75, and the player's 100 is 0.25.
    EXPECT_FLOAT_EQ(progress[0].progress, 0.75f);
    EXPECT_FALSE(progress[0].isPlayer);
    EXPECT_FLOAT_EQ(progress[1].progress, 0.25f);
    EXPECT_TRUE(progress[1].isPlayer);

    // Stays empty until the order is saved, even though the racers already have places.
    EXPECT_TRUE(source->MovementsInSavedOrder().empty());
    roster->SaveCharacterOrder();
    const std::vector<RacerStanding> standings = source->MovementsInSavedOrder();
    ASSERT_EQ(standings.size(), 2u);
    EXPECT_EQ(standings[0].nickName, "Wave");
    EXPECT_FALSE(standings[0].isPlayer);
    // The player was given no nickname, so the name is empty and isPlayer is what identifies the
    // entry.
    EXPECT_EQ(standings[1].nickName, "");
    EXPECT_TRUE(standings[1].isPlayer);
}

}  // namespace
