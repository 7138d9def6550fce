// Track selection and loading: level to track, the additive load of track scene 1 + k, set-up
// before each race (with boosters and ramps moved once the tracks repeat), and the per-level
// and per-track look-ups.
#include "engine/core/SceneManager.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/TrackController.h"
#include "race/OpponentFunnelData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "TrackFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs a TrackController over four registered scenes, build indexes 2 to 5, whose tracks have a
// booster at node 8, a ramp at node 12 and one centre landing spot. A test writes the level into
// the saved settings, calls Initialize where a load or an entrance is wanted, and reads the
// answers back. Loading takes frames, so LoadAtLevel waits for the track and then for its slide to
// gather. The randomizing test supplies its level through a GameFlow query instead.
class TrackControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Opened before the game controller is added, so saved settings belong to this test's
        // temporary folder.
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        GameObject* go = GameObject::Create("Controllers");
        game = go->AddComponent<GameController>();
        // With ramps off the slide would not gather them, and the randomizing test reads
        // Ramps()[0].
        game->gameSettings.IsWaterRampsEnabled = true;
        controller = go->AddComponent<TrackController>();
        TrackControllerSettings settings;
        settings.TrackSceneIndexes = {2, 3, 4, 5};
        settings.TrackDifficultyOffsets = {{"first", 2}, {"second", -1}};
        settings.DefaultOpponentSettings = &defaults;
        // The gap in the middle is deliberate: level 2 has an entry without settings and must fall
        // back to the defaults.
        settings.OpponentSettingsFunnel = {&first, nullptr, &third};
        controller->Configure(settings);
        for (int k = 1; k <= 4; ++k) {
            SceneManager::RegisterScene(1 + k, "Track" + std::to_string(k), [](Scene&) {
                // A plain object is created ahead of the track, so the controller has to find the
                // track among other objects.
                GameObject::Create("Scenery");
                MakeTrack(TrackFixture().Boosters({{8, 0.25f}}).Ramps({{12, -0.25f}}).Center({{0, 0, 50}}));
            });
        }
    }
    void TearDown() override {
        // Comes first because a bound query may hold a reference to a local variable of the test,
        // which is gone by now.
        GameFlow::UnbindAll();
        EngineTest::TearDown();
        SceneManager::ClearRegistry();
        Preferences::Close();
    }

    void LoadAtLevel(int level) {
        // Written before Initialize, which picks the track from it.
        game->SaveSettings().TotalTrackLevel = level;
        controller->Initialize();
        ASSERT_TRUE(FramesUntil([this] { return controller->Track() != nullptr; }, 10));
        Frames(1);  // the slide starts and gathers its boosters and ramps
    }

    TempFolder folder;
    GameController* game = nullptr;
    TrackController* controller = nullptr;
    // Handed to the controller by address, so the tests can tell by pointer which one was chosen.
    OpponentFunnelData defaults, first, third;
};

TEST_F(TrackControllerTest, LevelsMapOntoTracksInTurn) {
    LogCapture log;
    struct Case {
        int level;
        int track;
    };
    // The track is (level - 1) mod 4, plus 1: level 6 gives 5 mod 4 + 1 = 2. Level 0 wraps
    // backwards to track 4.
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{5, 1}, Case{9, 1}, Case{6, 2}, Case{0, 4}}) {
        EXPECT_EQ(controller->GetTrackIndexFromTrackLevel(c.level), c.track) << "level " << c.level;
    }
    // The number logged for level 6 is the track's, 2, although its scene is registered at index
    // 3.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TrackController: Track build index: 2 / Total track level: 6"));
}

TEST_F(TrackControllerTest, InitializeLoadsTheTrackSceneOnTopOfTheOthers) {
    GameObject::Create("MainSceneObject");
    LoadAtLevel(7);
    EXPECT_EQ(controller->CurrentTrackIndex(), 3);
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(4), nullptr);
    EXPECT_EQ(controller->Track()->GetGameObject().GetScene()->BuildIndex(), 4) << "track 3 is build index 1 + 3";
    EXPECT_NE(GameObject::Find("MainSceneObject"), nullptr) << "loaded additively";
    // A landing spot is handed out after Track::Initialize has run, so this answer shows that
    // loading also set the track up.
    EXPECT_EQ(controller->Track()->GetEndAreaNode(EndAreaLocation::Center), Vector3(0, 0, 50)) << "the track was set up";
}

TEST_F(TrackControllerTest, ASceneWithoutATrackIsReported) {
    // Takes the place of track 2's scene, which SetUp registered at index 1 + 2 = 3.
    SceneManager::RegisterScene(3, "Empty", [](Scene&) { GameObject::Create("Scenery"); });
    LogCapture log;
    game->SaveSettings().TotalTrackLevel = 2;
    // LoadAtLevel would not do here, as it insists that a track turns up.
    controller->Initialize();
    Frames(5);
    EXPECT_EQ(controller->Track(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TrackController: Track script not attached to Track in scene!"));
}

TEST_F(TrackControllerTest, OnceTheTracksRepeatEveryRaceMovesBoostersAndRampsSideways) {
    // A fixed seed makes the draws the same on each run, so the inequality below cannot fail by
    // chance.
    Random::InitState(11);
    LoadAtLevel(5);
    const Slide& slide = *controller->Track()->Slide();
    int level = 4;
    // Captured by reference, so assigning to level below changes what the next InitializeTrack is
    // told.
    GameFlow::Bind(FlowQuery::TotalTrackLevel, [&level] { return std::optional<int>(level); });
    // Starts after loading, so messages from the load do not add to the count of 3.
    LogCapture log;
    controller->InitializeTrack();
    EXPECT_FLOAT_EQ(slide.SpeedBoosters()[0]->HorizontalPosition(), 0.25f) << "level 4 of 4 tracks keeps the authored places";
    EXPECT_FALSE(log.Contains("Randomized"));
    level = 5;
    for (int race = 0; race < 3; ++race) {
        // Compared with the previous race's place, not the authored 0.25, so a single move kept
        // for later races would fail.
        const float before = slide.SpeedBoosters()[0]->HorizontalPosition();
        controller->InitializeTrack();
        EXPECT_NE(slide.SpeedBoosters()[0]->HorizontalPosition(), before);
        EXPECT_EQ(slide.SpeedBoosters()[0]->ClosestNodeIndex(), 8) << "the node stays";
        EXPECT_EQ(slide.Ramps()[0]->ClosestNodeIndex(), 12);
    }
    EXPECT_EQ(log.Count("TrackController: Randomized Water Ramp and Speed Booster horizontal positions only."), 3);
}

TEST_F(TrackControllerTest, TheEntranceIsFurtherDownOnTracksOneAndThree) {
    struct Case {
        int level;
        int entrance;
    };
    // Level 7 is track 3 again, so the entrance goes by track and not by level.
    for (const Case c : {Case{1, 55}, Case{2, 45}, Case{3, 55}, Case{4, 45}, Case{7, 55}}) {
        game->SaveSettings().TotalTrackLevel = c.level;
        controller->Initialize();
        // Read with no frame in between, so the index must be ready before the scene has loaded.
        EXPECT_EQ(controller->TrackEntranceAttachIndex(), c.entrance) << "level " << c.level;
    }
}

TEST_F(TrackControllerTest, OpponentSettingsFollowTheLevelAndOffsetsTheTrack) {
    struct Case {
        int level;
        const OpponentFunnelData* settings;
    };
    // Level 9 plays track 1 yet gets the defaults: the list is read by level, and levels outside
    // 1..3 have no entry.
    for (const Case c : {Case{1, &first}, Case{2, &defaults}, Case{3, &third}, Case{4, &defaults}, Case{9, &defaults}, Case{0, &defaults}}) {
        game->SaveSettings().TotalTrackLevel = c.level;
        EXPECT_EQ(controller->GetOpponentSettingsForCurrentTrack(), c.settings) << "level " << c.level;
    }
    // Tracks count from 1, so track 1 reads the first entry of the list.
    EXPECT_EQ(controller->GetTrackDifficultyOffset(1), 2);
    EXPECT_EQ(controller->GetTrackDifficultyOffset(2), -1);
    EXPECT_EQ(controller->GetTrackDifficultyOffset(3), 0) << "past the list";
    EXPECT_EQ(controller->GetTrackDifficultyOffset(0), 0);
}

}  // namespace
