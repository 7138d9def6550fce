// Chaining a build list into a stored track: the pieces join without gaps or doubled nodes,
// the entrance, mirroring and jump gaps are recorded, faulty lists are refused with a line that
// names the entry, and the stored text reads back to the same track and is the same every time.
#include "engine/core/World.h"
#include "race/slidekit/TrackChainBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using ::testing::HasSubstr;

namespace {

// Runs small JSON texts through the whole chain: a catalog becomes a SlidePieceCatalog, a list
// becomes a TrackBuildList, and TrackChainBuilder::Build joins the two into a StoredTrack that can
// be written out and read again. The fixture loads this catalog before each test and keeps the
// builder's message in its error member. Most expected node numbers follow from the start entry,
// with 20 nodes and 12 markers. The last two suites use no fixture and look only at what the list
// and catalog readers refuse.
const char* Catalog = R"({"pieces": [
  {"name": "start", "shape": "Start", "length": 40, "slope": 25, "startNodes": 20, "entranceMarkers": 12},
  {"name": "straight", "shape": "Straight", "length": 40},
  {"name": "left", "shape": "Curve", "length": 126, "turn": -90, "bank": 30},
  {"name": "jump", "shape": "Jump", "length": 84, "kickSlope": 14, "landSlope": 26, "gap": 24},
  {"name": "finish", "shape": "Finish", "length": 60}
]})";

// The pieces come as objects separated by commas, without brackets, while the boosters are a
// complete array. Both are pasted into the text as they are, so a slip in either makes the parse
// throw before any track code runs.
nlohmann::json List(const std::string& pieces, const std::string& boosters = "[]") {
    return nlohmann::json::parse(R"({"name": "Test", "pieces": [)" + pieces + R"(], "speedBoosters": )" + boosters +
                                 R"(, "waterRamps": [], "finishPool": {"left": [[-8, 0, 14]], "center": [[0, 0, 16]], "right": [[8, 0, 14]]}, "scenerySeed": 7})");
}

class TrackChainBuilderTest : public ::testing::Test {
protected:
    void TearDown() override { World::Clear(); }

    // Keeps two kinds of failure apart. A list that cannot be read fails the test at once, whereas
    // a refusal by the builder comes back as an empty result with its reason in error. Lists meant
    // to be refused by the builder must therefore be readable ones.
    std::optional<StoredTrack> Build(const nlohmann::json& json) {
        std::string listError;
        const auto list = TrackBuildList::FromJson(json, listError);
        EXPECT_TRUE(list) << listError;
        // EXPECT_TRUE does not end the function, so this return is what prevents the empty
        // optional from being dereferenced.
        if (!list) return std::nullopt;
        // Without this, the message of an earlier case could still match a later one.
        error.clear();
        return TrackChainBuilder::Build(*list, *catalog, error);
    }

    void SetUp() override {
        std::string e;
        catalog = SlidePieceCatalog::FromJson(nlohmann::json::parse(Catalog), e);
        // A fatal check is used because Build dereferences the catalog without testing it.
        ASSERT_TRUE(catalog) << e;
    }

    std::optional<SlidePieceCatalog> catalog;
    std::string error;
};

// The tests refer to these entries by index: 0 start, 1 straight, 2 left curve, 3 the same curve
// mirrored, 4 jump, 5 finish.
const std::string Pieces = R"({"piece": "start"}, {"piece": "straight"}, {"piece": "left"}, {"piece": "left", "mirrorX": true},
                              {"piece": "jump", "jump": true}, {"piece": "finish"})";

// Gives the heading in degrees from this node to the next, 0 along +z and -90 along -x. The node
// must have a successor, so the track's last node cannot be passed.
float Heading(const StoredTrack& t, int node) {
    const Vector3 d = t.Nodes[static_cast<size_t>(node) + 1].Position() - t.Nodes[static_cast<size_t>(node)].Position();
    return Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg;
}

TEST_F(TrackChainBuilderTest, PiecesJoinWithoutGapsOrDoubledNodes) {
    const auto track = Build(List(Pieces));
    ASSERT_TRUE(track) << error;
    ASSERT_EQ(track->Pieces.size(), 6u);
    // The 20 nodes of the start piece are followed by 12 markers, and counting from zero puts the
    // last marker at 31.
    EXPECT_EQ(track->EntranceNode, 20 + 12 - 1) << "the last entrance marker is where the slide proper begins";
    EXPECT_EQ(track->Pieces[1].FirstNode, track->EntranceNode + 1) << "the first slide node on the landing point is cut";
    // Each piece must begin at the node right after its predecessor's last one, so the ranges
    // neither overlap nor skip a node.
    for (size_t i = 1; i < track->Pieces.size(); ++i) EXPECT_EQ(track->Pieces[i].FirstNode, track->Pieces[i - 1].LastNode + 1);
    EXPECT_EQ(track->Pieces.back().LastNode + 1, static_cast<int>(track->Nodes.size()));

    ASSERT_EQ(track->NodeDistances.size(), track->Nodes.size());
    EXPECT_EQ(track->NodeDistances.front(), 0);
    // The spacing check begins after the entrance; nodes up to there are not held to these limits.
    for (size_t i = static_cast<size_t>(track->EntranceNode) + 1; i < track->Nodes.size(); ++i) {
        const float segment = track->NodeDistances[i] - track->NodeDistances[i - 1];
        // A doubled node would give a step near 0 and a gap would give one well above the upper
        // limit, so this range catches both at the joins.
        EXPECT_GT(segment, 1.8f) << "node " << i;
        EXPECT_LT(segment, 2.3f) << "node " << i;
        // Distances add up straight lines between neighbouring nodes, not arc lengths.
        EXPECT_NEAR(Vector3::Distance(track->Nodes[i].Position(), track->Nodes[i - 1].Position()), segment, 1e-3f);
    }
}

TEST_F(TrackChainBuilderTest, AMirroredCurveTurnsBackAndTheJumpGapIsRecorded) {
    const auto track = Build(List(Pieces));
    ASSERT_TRUE(track) << error;
    const StoredPiece& left = track->Pieces[2];
    const StoredPiece& right = track->Pieces[3];
    // LastNode - 1 keeps both ends of the measured step within the piece, so the next piece has no
    // influence on the heading.
    EXPECT_NEAR(Heading(*track, left.LastNode - 1), -90, 1);
    // The first curve leaves the heading at -90 and its mirror adds 90, which brings it back to 0.
    EXPECT_NEAR(Heading(*track, right.LastNode - 1), 0, 1) << "the mirrored left curve turns right";
    EXPECT_TRUE(right.MirrorX);

    const StoredPiece& jump = track->Pieces[4];
    EXPECT_TRUE(jump.Jump);
    EXPECT_EQ(jump.Material, "SlideJump");
    // The stored airborne range counts along the whole track, not from the start of the piece. The
    // strict comparisons leave the jump at least one drawn node on each side of the gap.
    EXPECT_GT(jump.FirstAirborneNode, jump.FirstNode);
    EXPECT_LT(jump.LastAirborneNode, jump.LastNode);
    // A piece without a gap stores -1, as 0 would be a real node index.
    EXPECT_EQ(track->Pieces[1].FirstAirborneNode, -1);
}

TEST_F(TrackChainBuilderTest, TheFinishPoolLiesAheadOfTheLastNodeOnTheWater) {
    const auto track = Build(List(Pieces));
    ASSERT_TRUE(track) << error;
    const Vector3 last = track->Nodes.back().Position();
    EXPECT_NEAR(track->FinishPool.Position.y, last.y - 1.5f, 1e-3f);
    ASSERT_EQ(track->FinishPool.Center.size(), 1u);
    const Vector3 centre = track->FinishPool.Center[0];
    EXPECT_NEAR(centre.y, last.y - 1.5f, 1e-3f);
    // Height is left out because it was checked above. The list places the centre point at (0, 0,
    // 16), so its distance over the ground is 16.
    EXPECT_NEAR(Vector2::Distance({centre.x, centre.z}, {last.x, last.z}), 16, 1e-2f);
    EXPECT_FALSE(track->Scenery.empty());
}

TEST_F(TrackChainBuilderTest, FaultyListsAreRefusedNamingTheEntry) {
    struct Case {
        std::string pieces;
        std::string boosters;
        std::string message;
    };
    // The cases cover a missing start piece, a second one, an unknown name, and a jump flag that
    // disagrees with the shape in either direction. In the last case node 3 falls on the start
    // piece, whose 20 nodes come first.
    const std::vector<Case> cases{
        {R"({"piece": "straight"}, {"piece": "finish"})", "[]", "pieces[0]: 'straight' is not a start piece"},
        {R"({"piece": "start"}, {"piece": "start"})", "[]", "pieces[1]: 'start' is a start piece"},
        {R"({"piece": "start"}, {"piece": "bridge"})", "[]", "pieces[1]: there is no piece named 'bridge'"},
        {R"({"piece": "start"}, {"piece": "jump"})", "[]", "pieces[1]: 'jump' is a jump piece"},
        {R"({"piece": "start"}, {"piece": "straight", "jump": true})", "[]", "pieces[1]: 'straight' is marked as a jump"},
        {R"({"piece": "start"}, {"piece": "straight"})", R"([{"node": 3, "horizontal": 0.5}])", "a speed booster at node 3"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Build(List(c.pieces, c.boosters))) << c.message;
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST_F(TrackChainBuilderTest, TheStoredTextReadsBackAndIsTheSameEveryTime) {
    const auto track = Build(List(Pieces, R"([{"node": 40, "horizontal": -0.5}])"));
    ASSERT_TRUE(track) << error;
    const std::string text = track->ToJson();
    // A second, independent build must give the same text, so nothing that varies between runs may
    // enter the track, including its scenery.
    EXPECT_EQ(Build(List(Pieces, R"([{"node": 40, "horizontal": -0.5}])"))->ToJson(), text);

    std::string readError;
    const auto read = StoredTrack::FromJson(nlohmann::json::parse(text), readError);
    ASSERT_TRUE(read) << readError;
    // The comparison is exact, with no tolerance, so a rounded number in the text would fail it.
    EXPECT_EQ(read->Nodes, track->Nodes) << "floats are written in their shortest exact form";
    EXPECT_EQ(read->NodeDistances, track->NodeDistances);
    EXPECT_EQ(read->SpeedBoosters, track->SpeedBoosters);
    EXPECT_EQ(read->Pieces.size(), track->Pieces.size());
    // Piece 3 is the mirrored curve; its recipe keeps the original -90, since mirroring is stored
    // as a flag and not by changing the sign.
    EXPECT_EQ(read->Pieces[3].Recipe.Turn, -90);
    EXPECT_EQ(read->Scenery.size(), track->Scenery.size());
    // Writing what was read must give the same text again, which also covers fields not compared
    // one by one above.
    EXPECT_EQ(read->ToJson(), text);
}

TEST(TrackBuildListTest, FaultsNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The texts are all valid JSON, so the refusals concern their content: a missing field, an
    // unknown one, a number out of range, a point with two numbers for three, and a fog end of 10
    // that comes before its start of 50. Messages carry the path to the field, with list indexes
    // counted from 0.
    const Case cases[] = {
        {R"({"pieces": [], "finishPool": {"left": [], "center": [], "right": []}})", "track.name: is missing"},
        {R"({"name": "a", "pieces": [{"piece": "x", "mirror": true}], "finishPool": {}})", "pieces[0].mirror: is not a known field"},
        {R"({"name": "a", "pieces": [], "speedBoosters": [{"node": 4, "horizontal": 1.5}], "finishPool": {}})",
         "speedBoosters[0].horizontal: 1.5 is outside -1 to 1"},
        {R"({"name": "a", "pieces": [], "finishPool": {"left": [[1, 2]], "center": [], "right": []}})", "finishPool.left[0]: is not a list of 3 numbers"},
        {R"({"name": "a", "pieces": [], "fog": {"start": 50, "end": 10}, "finishPool": {}})", "fog.end: must lie beyond the start"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TrackBuildList::FromJson(nlohmann::json::parse(c.json), error)) << c.message;
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST(SlidePieceCatalogTest, RecipesAreCheckedAndNamesUnique) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Names must differ even between shapes, as with the Straight and the Drop here. Some limits
    // depend on the shape: a jump without a gap is refused, and so is a start piece with 2 start
    // nodes where 3 are needed.
    const Case cases[] = {
        {R"({"pieces": [{"name": "a", "shape": "Straight", "length": 40}, {"name": "a", "shape": "Drop", "length": 40}]})",
         "pieces[1]: the name 'a' is taken"},
        {R"({"pieces": [{"name": "a", "shape": "Loop", "length": 40}]})", "pieces[0].shape: 'Loop' is not a piece shape"},
        {R"({"pieces": [{"name": "a", "shape": "Jump", "length": 40}]})", "pieces[0].gap: must be above 0"},
        {R"({"pieces": [{"name": "a", "shape": "Start", "length": 40, "startNodes": 2, "entranceMarkers": 4}]})", "startNodes: needs at least 3"},
        {R"({"pieces": [{"name": "a", "shape": "Straight", "length": 1}]})", "length: 1 is outside 4 to 2000"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SlidePieceCatalog::FromJson(nlohmann::json::parse(c.json), error)) << c.message;
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

}  // namespace
