// The shipped tracks: every stored track meets the slide's invariants with room for the whole
// opponent field at the highest difficulty, its pieces redraw exactly the path the racers
// ride, the tracks differ and grow harder, and a racer at 60 units per second rides each one
// from the top into the pool in the running game.
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/Movement.h"
#include "race/OpponentFunnelData.h"
#include "race/TrackController.h"
#include "race/slidekit/SlideCrossSection.h"
#include "race/slidekit/SlidePieceBuilder.h"
#include "save/SaveController.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/EngineTest.h"
#include "support/GameFlowTest.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the stored tracks twice: first as plain data, then by riding them in the running game.
// The data tests load a StoredTrack through LoadStored and measure its nodes, pieces and
// placements without starting a scene. The ride tests save a track level first, load the main
// scene, and let a SteadyRider push a Movement along until the finish. Both halves lean on
// DefaultSpeed, which turns track length into seconds or frames.
constexpr int TrackCount = 8;
constexpr float DefaultSpeed = 60;  // a racer's top speed at the default settings, plane units per second
// The opponent field's own defaults: the first opponent starts this many nodes past the
// entrance, and difficulty widens the spacing by at most this much.
constexpr int InitialOpponentNodeOffset = 15;
constexpr int OpponentSpreadDifficultyLimit = 20;

// A failed load is recorded as a non-fatal failure and yields an empty track, so the caller goes
// on running.
StoredTrack LoadStored(int number) {
    const auto content = LoadStoredTrack(number);
    EXPECT_TRUE(content) << "track " << number << " does not load (see the log)";
    return content ? content->Stored : StoredTrack{};
}

// The furthest node any opponent starts at on this track, over every shipped opponent setting.
int FurthestOpponentStart(int entrance) {
    // Takes the worst case over the default setting and each non-null funnel entry, with the
    // widest spacing difficulty can give. With entrance 45, seven opponents and a spread of 10,
    // the last one starts at 45 + 15 + 6 * 30 = 240; seven opponents have six gaps.
    const auto settings = TrackControllerSettings::Load();
    EXPECT_TRUE(settings);
    std::vector<const OpponentFunnelData*> all{settings->DefaultOpponentSettings};
    for (const OpponentFunnelData* d : settings->OpponentSettingsFunnel) {
        if (d) all.push_back(d);
    }
    int furthest = 0;
    for (const OpponentFunnelData* d : all) {
        const int amount = d->OpponentTypeRusherAmount + d->OpponentTypeDefensiveAmount + d->OpponentTypeDisruptorAmount;
        const int spacing = d->InitialOpponentSpread + OpponentSpreadDifficultyLimit;
        furthest = std::max(furthest, entrance + InitialOpponentNodeOffset + (amount - 1) * spacing);
    }
    return furthest;
}

class ShippedTrack : public ::testing::TestWithParam<int> {};

TEST_P(ShippedTrack, MeetsTheSlideInvariantsWithRoomForTheWholeField) {
    const int number = GetParam();
    const StoredTrack t = LoadStored(number);
    const auto n = static_cast<int>(t.Nodes.size());
    ASSERT_EQ(t.NodeDistances.size(), t.Nodes.size());
    EXPECT_EQ(t.EntranceNode, number == 1 || number == 3 ? 55 : 45);
    // The comparison is strict, so at least two nodes lie beyond the furthest opponent's start.
    EXPECT_GT(n, FurthestOpponentStart(t.EntranceNode) + 2);
    EXPECT_EQ(t.NodeDistances[0], 0);
    for (size_t i = 1; i < t.Nodes.size(); ++i) {
        const float segment = t.NodeDistances[i] - t.NodeDistances[i - 1];
        ASSERT_GE(segment, 1.0f) << "node " << i << ": a racer must never pass a whole segment in one step";
        ASSERT_LE(segment, 3.0f) << "node " << i;
        // NodeDistances is a running total, so each difference must match the straight line
        // between the two nodes.
        ASSERT_NEAR(segment, Vector3::Distance(t.Nodes[i].Position(), t.Nodes[i - 1].Position()), 1e-2f) << "node " << i;
        ASSERT_NEAR(t.Nodes[i].Normal().Magnitude(), 1, 1e-4f) << "node " << i;
    }
    // Measured to the last node but one. At 60 units per second, 30 to 60 seconds means 1800 to
    // 3600 units.
    const float seconds = (t.NodeDistances[static_cast<size_t>(n) - 2] - t.NodeDistances[0]) / DefaultSpeed;
    EXPECT_GE(seconds, 30);
    EXPECT_LE(seconds, 60);
    EXPECT_GE(t.FinishPool.Left.size() + t.FinishPool.Center.size() + t.FinishPool.Right.size(), 8u) << "a spot for every racer";
}

TEST_P(ShippedTrack, BoostersAndRampsStandOnTheSlideAndOfferChoices) {
    const StoredTrack t = LoadStored(GetParam());
    ASSERT_FALSE(t.SpeedBoosters.empty());
    ASSERT_FALSE(t.WaterRamps.empty());
    std::set<int> airborne;
    for (const StoredPiece& p : t.Pieces) {
        // A negative FirstAirborneNode ends the loop at once, so such a piece adds nothing.
        // Otherwise both ends of the range count as airborne.
        for (int i = p.FirstAirborneNode; i >= 0 && i <= p.LastAirborneNode; ++i) airborne.insert(i);
    }
    for (const auto* list : {&t.SpeedBoosters, &t.WaterRamps}) {
        for (const SlideElementPlacement& e : *list) {
            EXPECT_GE(e.Node, t.EntranceNode);
            EXPECT_LE(e.Node, static_cast<int>(t.Nodes.size()) - 2);
            EXPECT_LE(Mathf::Abs(e.Horizontal), 1);
            EXPECT_EQ(airborne.count(e.Node), 0u) << "node " << e.Node << " is flown over";
        }
    }
    int choices = 0;
    for (const SlideElementPlacement& b : t.SpeedBoosters) {
        for (const SlideElementPlacement& r : t.WaterRamps) {
            // The product is negative only when the two stand on opposite sides, so one in the
            // centre never counts. A booster at node 100, side -0.5, and a ramp at node 115, side
            // 0.6, make one choice. Pairs are counted, so one booster near two such ramps makes
            // two.
            if (Mathf::Abs(b.Node - r.Node) <= 20 && b.Horizontal * r.Horizontal < 0) ++choices;
        }
    }
    EXPECT_GE(choices, 2) << "a booster on one side with a ramp on the other";
}

TEST_P(ShippedTrack, NeverRunsThroughItself) {
    const StoredTrack t = LoadStored(GetParam());
    for (size_t i = 0; i < t.Nodes.size(); ++i) {
        // Close neighbours along the path are near each other by nature, so comparison starts 40
        // nodes on.
        for (size_t j = i + 40; j < t.Nodes.size(); ++j) {
            const Vector3 a = t.Nodes[i].Position();
            const Vector3 b = t.Nodes[j].Position();
            // Two stretches may cross if one is high enough above the other: 10 units apart across
            // fails the first test, but a height difference of 20 still passes.
            const bool apartAcross = Vector2::Distance({a.x, a.z}, {b.x, b.z}) >= 16;
            ASSERT_TRUE(apartAcross || Mathf::Abs(a.y - b.y) >= 14) << "nodes " << i << " and " << j;
        }
    }
}

TEST_P(ShippedTrack, ItsPiecesRedrawThePathTheRacersRide) {
    const StoredTrack t = LoadStored(GetParam());
    for (const StoredPiece& p : t.Pieces) {
        const SlidePieceGeometry built = SlidePieceBuilder::Build(p.Recipe);
        // Mirroring happens in the piece's own space, before the stored rotation and position are
        // applied.
        const MeshData mesh = p.MirrorX ? built.Mesh.MirroredX() : built.Mesh;
        // The last centre-line vertices of the rebuilt piece, placed as stored, are the chain's.
        const int kept = p.LastNode - p.FirstNode + 1 - (p.Recipe.Shape == PieceShape::Start ? p.Recipe.EntranceMarkers : 0);
        // Lines up the ends: with 41 centre-line rings and 40 kept nodes, ring 0 is skipped and
        // ring 1 belongs to FirstNode.
        const int firstRing = built.CenterLineRings - kept;
        ASSERT_GE(firstRing, 0) << p.Recipe.Name;
        for (int k = 0; k < kept; ++k) {
            // The extra 1 steps over one more ring's worth of vertices at the front of the mesh.
            const size_t vertex = static_cast<size_t>((firstRing + k + 1) * SlideCrossSection::RingVertexCount + SlideCrossSection::CenterVertex);
            const Vector3 world = p.Position + p.Rotation * mesh.Vertices[vertex];
            const Vector3 node = t.Nodes[static_cast<size_t>(p.FirstNode + k)].Position();
            ASSERT_LT(Vector3::Distance(world, node), 2e-3f) << p.Recipe.Name << " node " << p.FirstNode + k;
        }
    }
}

// Range leaves out its upper end, hence TrackCount + 1 to include the last track.
INSTANTIATE_TEST_SUITE_P(Tracks, ShippedTrack, ::testing::Range(1, TrackCount + 1),
                         [](const auto& info) { return fmt::format("Track{:02}", info.param); });

TEST(ShippedTracks, DifferInShapeAndGrowLongerAndHarder) {
    std::set<std::string> layouts;
    float previous = 0;
    for (int number = 1; number <= TrackCount; ++number) {
        const StoredTrack t = LoadStored(number);
        std::string layout;
        // The "~" mark keeps a mirrored piece distinct from the plain one, so two tracks with the
        // same pieces bent differently count as different layouts.
        for (const StoredPiece& p : t.Pieces) layout += p.Recipe.Name + (p.MirrorX ? "~" : "") + " ";
        layouts.insert(layout);
        // Each track must be over 100 units longer than the one before; the first is held against
        // 0.
        EXPECT_GT(t.NodeDistances.back(), previous + 100) << "track " << number;
        previous = t.NodeDistances.back();
    }
    EXPECT_EQ(layouts.size(), static_cast<size_t>(TrackCount));
    const auto settings = TrackControllerSettings::Load();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->TrackSceneIndexes.size(), static_cast<size_t>(TrackCount));
    ASSERT_EQ(settings->TrackDifficultyOffsets.size(), static_cast<size_t>(TrackCount));
    // Equal difficulties are allowed between neighbouring tracks, but never a drop.
    for (size_t k = 1; k < settings->TrackDifficultyOffsets.size(); ++k)
        EXPECT_GE(settings->TrackDifficultyOffsets[k].Difficulty, settings->TrackDifficultyOffsets[k - 1].Difficulty);
}

// Moves its racer down the slide at a steady speed once per physics step, as a racer body does.
class SteadyRider : public Component {
public:
    Ref<Movement> movement;
    float speed = DefaultSpeed;
    // The total ridden since the start, not the length of one step; Move is given this running
    // total.
    float distance = 0;
    int largestStep = 0;
    std::set<int> passed;

protected:
    void FixedUpdate() override {
        // The reference is set only after the component is added, so an unset one is skipped.
        // Stopping at the finish line leaves the figures below as the ride made them.
        if (!movement || movement->IsFinishLineReached()) return;
        const int before = movement->CurrentNodeIndex();
        distance += speed * Time::FixedDeltaTime();
        movement->Move({distance, 0, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
        largestStep = std::max(largestStep, movement->CurrentNodeIndex() - before);
        // Noted after the move. A set, because the racer can stay at one node for several steps.
        passed.insert(movement->CurrentNodeIndex());
    }
};

class TrackRace : public GameFlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        RegisterMainScene();
    }
};

TEST_P(TrackRace, ARacerRidesFromTheTopIntoThePool) {
    const int number = GetParam();
    // The level has to be in the save before the scene loads, since the track chosen at load is
    // expected to match it.
    SaveSettings saved = SaveController::Load();
    saved.TotalTrackLevel = number;
    SaveController::Save(saved);
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    ASSERT_TRUE(FramesUntil([] { return GameController::Instance() && GameController::Instance()->GameState() == GameState::Start; }, 20));
    TrackController* controller = TrackController::Instance();
    ASSERT_NE(controller->Track(), nullptr);
    EXPECT_EQ(controller->CurrentTrackIndex(), number);
    const int nodeCount = static_cast<int>(controller->Track()->Slide()->Nodes()->size());

    GameObject* racer = GameObject::Create("Racer");
    racer->SetTag("Player");
    MovementSettings settings;
    // The tube is a child of the racer, so it travels with it.
    settings.tube = GameObject::Create("Tube", &racer->GetTransform());
    settings.yOffset = SlideCrossSection::RacerYOffset;
    auto* movement = racer->AddComponent<Movement>();
    movement->Configure(settings);
    movement->Initialize(0);
    auto* rider = racer->AddComponent<SteadyRider>();
    rider->movement = movement;

    // Length over speed gives seconds, times 60 gives frames: 2400 units take 40 seconds, or 2400
    // frames. Ten more are allowed as slack.
    const int expectedFrames = static_cast<int>(controller->Track()->Slide()->NodeDistances()->back() / DefaultSpeed * 60);
    ASSERT_TRUE(FramesUntil([&] { return movement->IsFinishLineReached(); }, expectedFrames + 10));
    EXPECT_LE(rider->largestStep, 1) << "never more than one segment in a step";
    // On a track of 1000 nodes the set must hold 999 entries with 999 as the largest, so a skipped
    // node shows up as a missing entry.
    EXPECT_EQ(static_cast<int>(rider->passed.size()), nodeCount - 1) << "every node from 1 to the last";
    EXPECT_EQ(*rider->passed.rbegin(), nodeCount - 1);

    // Read as soon as the finish line is reached, then compared with where the racer stands once
    // the transition into the pool is done.
    const Vector3 spot = movement->EndAreaPosition();
    EXPECT_NE(spot, Vector3::Zero()) << "a landing spot in the pool";
    ASSERT_TRUE(FramesUntil([&] { return movement->IsFinishTransitionDone(); }, 600));
    EXPECT_LT(Vector3::Distance(racer->GetTransform().Position(), spot), 5.5f);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackRace, ::testing::Range(1, TrackCount + 1),
                         [](const auto& info) { return fmt::format("Track{:02}", info.param); });

}  // namespace
