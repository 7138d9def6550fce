// The track's look-ahead queries (last qualifying element in the slide's order), the track end,
// race set-up, and how the slide gathers its boosters and ramps.
#include "flow/GameController.h"
#include "save/SaveController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "TrackFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds tracks with MakeTrack, lets one frame pass so that the slide gathers its boosters and
// ramps, and then compares the track's answers and the log with what the nodes imply. Look-ups
// work in node indexes, not distances. Tests about the ramp switch or the look-ups call MakeGame
// before that frame, because the switch is read while the slide gathers. The track end and set-up
// tests need no frame, as they depend on the nodes and landing spots alone.
class TrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
    }
    void TearDown() override {
        EngineTest::TearDown();
        Preferences::Close();
    }
    // A game controller with ramps switched on or off, as the main scene holds one.
    void MakeGame(bool isWaterRampsEnabled) {
        GameObject* go = GameObject::Create("GameController");
        go->AddComponent<GameController>()->gameSettings.IsWaterRampsEnabled = isWaterRampsEnabled;
    }

    TempFolder folder;
};

TEST_F(TrackTest, RangeQueriesAnswerTheLastQualifyingElementInOrderNotTheNearest) {
    MakeGame(true);
    // Array order: node 10, node 14, node 8.
    Track& track = MakeTrack(TrackFixture().Boosters({{10, 0.1f}, {14, 0.2f}, {8, 0.3f}}).Ramps({{10, -0.4f}}));
    Frames(1);
    struct Case {
        int compare;
        int range;
        bool inRange;
        float horizontal;
        int node;
    };
    // An element qualifies when its node minus the compare node lies in 0..range, both ends
    // included. For 9/5 the nodes 10, 14 and 8 give 1, 5 and -1, so 14 is the last that qualifies
    // although 10 is nearer.
    const Case cases[] = {
        {8, 6, true, 0.3f, 8},    // all three qualify; the last in order is at the compare node itself (d = 0)
        {9, 5, true, 0.2f, 14},   // node 8 is behind; node 14 is exactly range ahead
        {9, 4, true, 0.1f, 10},   // node 14 is one past the range
        {15, 30, false, 0, -1},   // everything behind
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track.IsSpeedBoosterInRange(c.compare, c.range), c.inRange) << c.compare << "/" << c.range;
        EXPECT_FLOAT_EQ(track.GetClosestSpeedBoosterHorizontalPosition(c.compare, c.range), c.horizontal) << c.compare;
        EXPECT_EQ(track.GetClosestSpeedBoosterIndex(c.compare, c.range), c.node) << c.compare;
    }
    EXPECT_TRUE(track.IsWaterRampInRange(10, 0));
    // Node 10 is 10 - 7 = 3 ahead, exactly the range. From node 11 below it is behind, and no
    // range brings it back.
    EXPECT_FLOAT_EQ(track.GetClosestWaterRampHorizontalPosition(7, 3), -0.4f);
    EXPECT_EQ(track.GetClosestWaterRampIndex(11, 20), -1);
}

TEST_F(TrackTest, MissingSlidesAndEmptyArraysLogAndGiveTheEmptyAnswer) {
    MakeGame(true);
    LogCapture log;
    Track& track = MakeTrack();
    // Gathering nothing logs a warning for both kinds; the look-ups further down log errors with a
    // different text, so the two stages can be told apart.
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Speed Booster issue: Array is empty!"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Water Ramp issue: Array is empty!"));
    EXPECT_FALSE(track.IsSpeedBoosterInRange(0, 100));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Speed Booster error: Array is empty!"));
    EXPECT_FLOAT_EQ(track.GetClosestWaterRampHorizontalPosition(0, 100), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Water Ramp error: Array is empty!"));

    // Without a slide the answers are the same empty ones, but the log names the slide as the
    // cause.
    track.SetSlide(nullptr);
    EXPECT_EQ(track.GetClosestSpeedBoosterIndex(0, 100), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Speed Booster error: Slide is null!"));
    EXPECT_FALSE(track.IsWaterRampInRange(0, 100));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Water Ramp error: Slide is null!"));
    EXPECT_FALSE(track.IsTrackEndInRange(0, 100));
}

TEST_F(TrackTest, WithRampsSwitchedOffTheyAreHiddenAndNotGathered) {
    MakeGame(false);
    LogCapture log;
    Track& track = MakeTrack(TrackFixture().Boosters({{5, 0}}).Ramps({{6, 0.5f}}));
    // Found by name before the frame runs, because the slide will not list a ramp that is switched
    // off.
    GameObject* ramp = track.Slide()->GetTransform().Find("WaterRamp") ? &track.Slide()->GetTransform().Find("WaterRamp")->GetGameObject() : nullptr;
    ASSERT_NE(ramp, nullptr);
    Frames(1);
    EXPECT_FALSE(ramp->ActiveSelf());
    EXPECT_TRUE(track.Slide()->Ramps().empty());
    EXPECT_EQ(track.Slide()->SpeedBoosters().size(), 1u);
    // Ramps left out on purpose bring no warning while gathering, yet asking for one still logs
    // the error below.
    EXPECT_FALSE(log.Contains("Water Ramp issue"));
    EXPECT_FALSE(track.IsWaterRampInRange(0, 10));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Water Ramp error: Array is empty!"));
}

TEST_F(TrackTest, TheTrackEndIsInRangeWhenFewerNodesThanTheRangeAreLeft) {
    Track& track = MakeTrack(TrackFixture().Nodes(30));
    // From node 25 there are 30 - 25 = 5 nodes left, fewer than 6. From node 24 there are exactly
    // 6, which does not count.
    EXPECT_TRUE(track.IsTrackEndInRange(30 - 5, 6));
    EXPECT_FALSE(track.IsTrackEndInRange(30 - 6, 6));
}

TEST_F(TrackTest, InitializeNeedsNodesAndFreesTheLandingSpots) {
    LogCapture log;
    Track& track = MakeTrack(TrackFixture().Center({{0, 0, 60}}));
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Center), Vector3::Zero()) << "no spot before the first set-up";
    track.Initialize();
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Center), Vector3(0, 0, 60));

    // The one centre spot was taken just above. Without nodes, Reset stops before it frees the
    // pool, so the next request still finds nothing.
    track.Slide()->SetNodes(nullptr);
    track.Reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Slide Slide nodes are null"));
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Center), Vector3::Zero()) << "the pool was not reset";
    // An empty array is a separate case from a missing one and has its own message.
    track.Slide()->SetNodes(std::make_shared<const std::vector<PathNode>>());
    track.Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Slide Slide node array is zero length"));
}

TEST_F(TrackTest, RandomPlacementKeepsTheNodeOrSpreadsItAroundTheAuthoredOne) {
    // A fixed seed makes the extremes found below the same on each run.
    Random::InitState(5);
    Track& track = MakeTrack(TrackFixture().Nodes(40).Boosters({{5, 0.1f}}).Ramps({{30, 0.2f}}));
    // No game controller exists in this test, and the ramp is gathered all the same.
    Frames(1);
    SlideElement& booster = *track.Slide()->SpeedBoosters()[0];
    SlideElement& ramp = *track.Slide()->Ramps()[0];
    for (int i = 0; i < 200; ++i) {
        // True moves the elements sideways and leaves the nodes alone. The limits differ: 0.7 to
        // either side for the booster, 0.9 for the ramp.
        track.Slide()->RandomizeWaterRampAndSpeedBoosterPositions(true);
        ASSERT_EQ(booster.ClosestNodeIndex(), 5);
        ASSERT_LE(Mathf::Abs(booster.HorizontalPosition()), 0.7f);
        ASSERT_LE(Mathf::Abs(ramp.HorizontalPosition()), 0.9f);
    }
    // Both start outside the possible nodes, so the first draw replaces them.
    int lowest = 100, highest = -1;
    for (int i = 0; i < 400; ++i) {
        // Draws spread around the authored node 5, not around the previous draw; otherwise 400 of
        // them could wander well past 14. OriginalPathIndex keeps that centre.
        booster.SetRandomPositionAndHorizontal(false);
        lowest = Mathf::Min(lowest, booster.ClosestNodeIndex());
        highest = Mathf::Max(highest, booster.ClosestNodeIndex());
    }
    EXPECT_EQ(lowest, 0) << "never below 0";
    EXPECT_EQ(highest, 14) << "5 + 9: the upper end of the spread is excluded";
    EXPECT_EQ(booster.OriginalPathIndex(), 5);
}

}  // namespace
