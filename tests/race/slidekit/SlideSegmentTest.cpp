// The piece operations: reading the centre line off a mesh, cutting and adding nodes, where a
// piece starts and ends, pivots, and the start piece's entrance markers.
#include "engine/core/GameObject.h"
#include "engine/math/MathTestUtil.h"
#include "engine/core/World.h"
#include "race/slidekit/NodePointHelper.h"
#include "race/slidekit/SlidePieceBuilder.h"
#include "race/slidekit/StartSlideSegment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Exercises SlideSegment both on a tiny hand-made mesh, where each vertex tests one rule, and on
// pieces from SlidePieceBuilder, where the expected positions follow from the ring spacing. A
// segment is given a mesh first and then reads its nodes from it with SetNodes, or is handed nodes
// directly with AddNodes. Nodes are held in the piece's local space, so the tests move or turn the
// transform and check that the world-space answers follow. The last test adds a NodePointHelper
// whose marker transforms extend the node list.
constexpr float Eps = 1e-4f;

// Six vertices: two centre-line ones, one repeating a centre position with its own normal,
// one with the mark on only one coordinate, and two plain ones.
std::shared_ptr<const MeshData> SmallMesh() {
    MeshData m;
    const Vector2 c = SlideCrossSection::CenterUV;
    m.Vertices = {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 2}, {0, 0, 3}, {5, 5, 5}};
    m.Normals = {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}};
    // Vertices 1, 2 and 4 carry the full mark and vertex 3 matches only in x. Vertex 2 repeats the
    // position of vertex 1, so two nodes remain, at z = 1 and z = 3.
    m.Uv = {{0, 0}, c, c, {c.x, 0.9f}, c, {0.5f, 0.5f}};
    return std::make_shared<const MeshData>(m);
}

class SlideSegmentTest : public ::testing::Test {
protected:
    // Clearing the world between tests keeps the objects of one test from being there in the next,
    // so pointers to them must not be kept past the test.
    void TearDown() override { World::Clear(); }

    // The segment gets its mesh before SetNodes, which has nothing to read otherwise. The build is
    // also kept in the geometry member so that a test can compare against its ring spacing and
    // count.
    SlideSegment& Piece(const std::string& recipeName, PieceShape shape, float length) {
        SlidePieceRecipe recipe;
        recipe.Name = recipeName;
        recipe.Shape = shape;
        recipe.Length = length;
        geometry = SlidePieceBuilder::Build(recipe);
        auto* segment = GameObject::Create(recipeName)->AddComponent<SlideSegment>();
        segment->SetMesh(std::make_shared<const MeshData>(geometry.Mesh));
        segment->SetNodes();
        return *segment;
    }

    // Holds the latest build only; a second call to Piece overwrites it, so values for an earlier
    // segment must be copied first.
    SlidePieceGeometry geometry;
};

TEST_F(SlideSegmentTest, SetNodesTakesMarkedVerticesInOrderOnceEach) {
    auto* segment = GameObject::Create("piece")->AddComponent<SlideSegment>();
    EXPECT_EQ(segment->Nodes(), nullptr);
    // Called before any mesh is set, to show that the node list is left null and not turned into
    // an empty one.
    segment->SetNodes();
    EXPECT_EQ(segment->Nodes(), nullptr) << "without a mesh the nodes stay as they are";

    segment->SetMesh(SmallMesh());
    segment->SetNodes();
    ASSERT_NE(segment->Nodes(), nullptr);
    const std::vector<PathNode>& nodes = *segment->Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].Position(), Vector3(0, 0, 1));
    EXPECT_EQ(nodes[0].Normal(), Vector3(0, 1, 0)) << "the first vertex at a position gives the normal";
    EXPECT_EQ(nodes[1].Position(), Vector3(0, 0, 3));
    EXPECT_EQ(nodes[1].Normal(), Vector3(0, 0, 1));
}

TEST_F(SlideSegmentTest, OffsetNodesClampsTheCut) {
    struct Case {
        int offset;
        size_t left;
    };
    // A negative offset cuts nothing and one beyond the count cuts all four: -3 acts as 0 and 9
    // acts as 4.
    for (const Case c : {Case{-3, 4}, Case{0, 4}, Case{1, 3}, Case{4, 0}, Case{9, 0}}) {
        // Each case needs a new segment because the cut changes the node list for good.
        auto* segment = GameObject::Create("piece")->AddComponent<SlideSegment>();
        const std::vector<PathNode> four{{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{0, 0, 2}, {0, 1, 0}}, {{0, 0, 3}, {0, 1, 0}}};
        segment->AddNodes(four);
        segment->OffsetNodes(c.offset);
        ASSERT_EQ(segment->Nodes()->size(), c.left) << "offset " << c.offset;
        // After a full cut the list is empty, and calling back() on it would be undefined.
        if (c.left > 0) {
            EXPECT_EQ(segment->Nodes()->back().Position(), Vector3(0, 0, 3)) << "the cut is at the front";
        }
    }
}

TEST_F(SlideSegmentTest, WithoutAMeshEveryQueryAnswersItsFallback) {
    GameObject* object = GameObject::Create("bare");
    object->GetTransform().SetPosition({3, 4, 5});
    auto* segment = object->AddComponent<SlideSegment>();
    // The node at (1, 1, 1) is there to show that nodes alone are not enough: without a mesh the
    // positions still come from the transform.
    const std::vector<PathNode> one{{{1, 1, 1}, {0, 1, 0}}};
    segment->AddNodes(one);
    EXPECT_TRUE(Near<Vector3>(segment->GetStartPosition(), {3, 4, 5}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment->GetEndPosition(), {3, 4, 5}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment->GetFirstNodePosition(), {3, 4, 5}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment->GetLastNodePosition(), {3, 4, 5}, Eps));
    EXPECT_EQ(segment->GetStartLookDirection(), Vector3::Zero());
    EXPECT_EQ(segment->GetEndLookDirection(), Vector3::Zero());
    EXPECT_EQ(segment->GetStartUp(), Vector3::Up());
    EXPECT_EQ(segment->GetEndUp(), Vector3::Up());
    EXPECT_FLOAT_EQ(segment->GetLength(), 0);
}

TEST_F(SlideSegmentTest, AGeneratedPieceStartsAndEndsOneStepBeyondItsNodes) {
    SlideSegment& segment = Piece("straight", PieceShape::Straight, 40);
    // A yaw of 90 turns the piece's local forward, +z, into world +x, so one step back from the
    // first node is a step along -x.
    segment.GetTransform().SetPositionAndRotation({10, 20, 30}, Quaternion::Euler(0, 90, 0));
    const float step = geometry.RingSpacing;
    ASSERT_EQ(segment.Nodes()->size(), static_cast<size_t>(geometry.CenterLineRings));
    EXPECT_TRUE(Near<Vector3>(segment.GetFirstNodePosition(), {10, 20, 30}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment.GetStartPosition(), Vector3{10, 20, 30} - Vector3{step, 0, 0}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment.GetStartLookDirection().Normalized(), {1, 0, 0}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment.GetStartUp(), {0, 1, 0}, Eps));
    const Vector3 end = segment.GetEndLookDirection();
    EXPECT_NEAR(end.Magnitude(), step, Eps);
    EXPECT_TRUE(Near<Vector3>(end.Normalized(), {1, 0, 0}, Eps));
    // The nodes span the recipe's 40, and the length also counts one step before the first node
    // and one after the last.
    EXPECT_NEAR(segment.GetLength(), 40 + 2 * step, 0.01f);
    // On a straight piece reflection changes nothing, so the result must equal the way from the
    // second-last node to the end. That node is local and has to be transformed before the two can
    // be compared.
    EXPECT_TRUE(Near<Vector3>(segment.GetEndLookDirectionReflected(), segment.GetEndPosition() - segment.GetTransform().TransformPoint(
                                                                                       (*segment.Nodes())[segment.Nodes()->size() - 2].Position()), Eps));
}

TEST_F(SlideSegmentTest, EndUpContinuesTheTurnOfTheLastTwoNormals) {
    auto* segment = GameObject::Create("piece")->AddComponent<SlideSegment>();
    // The mesh is needed only to get past the no-mesh fallback; SetNodes is not called, so the
    // normals come from the nodes added below.
    segment->SetMesh(SmallMesh());
    const Vector3 n0 = Quaternion::AngleAxis(10, Vector3::Forward()) * Vector3::Up();
    const std::vector<PathNode> one{{{0, 0, 0}, Vector3::Up()}};
    segment->AddNodes(one);
    // A single normal gives no turn to continue, so it is expected back unchanged.
    EXPECT_TRUE(Near<Vector3>(segment->GetEndUp(), Vector3::Up(), Eps));
    const std::vector<PathNode> two{{{0, 0, 1}, n0}, {{0, 0, 2}, Vector3::Up()}};
    // The last two normals are now n0, tilted by 10 degrees, and straight up.
    segment->AddNodes(two);
    // The mirror of n0 about n1 turns 10 degrees the other way; halfway back toward n1 is 5.
    const Vector3 mirrored = Quaternion::AngleAxis(-10, Vector3::Forward()) * Vector3::Up();
    // The halved sum is not rescaled: two unit vectors 10 degrees apart average to a length of
    // about 0.996, which differs from 1 by more than Eps. Normalising the result would fail here.
    EXPECT_TRUE(Near<Vector3>(segment->GetEndUp(), (mirrored + Vector3::Up()) / 2, Eps));
}

TEST_F(SlideSegmentTest, ReflectDirectionMirrorsAcrossThePlane) {
    // The plane's normal need not be a unit vector, while the answer is one.
    EXPECT_TRUE(Near<Vector3>(SlideSegment::ReflectDirection({1, 1, 0}, {0, 2, 0}), Vector3(1, -1, 0).Normalized(), Eps));
    // A direction lying in the plane keeps its heading and only loses its length of 3.
    EXPECT_TRUE(Near<Vector3>(SlideSegment::ReflectDirection({0, 0, 3}, {0, 1, 0}), {0, 0, 1}, Eps));
}

TEST_F(SlideSegmentTest, ThePivotHoldsThePieceByItsStart) {
    SlideSegment& segment = Piece("straight", PieceShape::Straight, 30);
    segment.GetTransform().SetPosition({5, 0, 0});
    // Taken before the pivot exists, since reparenting must not shift the piece in the world.
    const Vector3 firstBefore = segment.GetFirstNodePosition();
    GameObject* pivot = segment.CreatePivot();
    EXPECT_EQ(pivot->Name(), "straightPivot");
    EXPECT_EQ(segment.GetTransform().Parent(), &pivot->GetTransform());
    EXPECT_TRUE(Near<Vector3>(pivot->GetTransform().Position(), segment.GetStartPosition(), Eps));
    EXPECT_TRUE(Near<Vector3>(segment.GetFirstNodePosition(), firstBefore, Eps));  // making the pivot moves nothing

    // From here only the pivot moves, and the piece has to follow as its child. A yaw of -90 turns
    // +z into -x, which is the start direction expected below.
    pivot->GetTransform().SetPositionAndRotation({100, 50, 0}, Quaternion::Euler(0, -90, 0));
    EXPECT_TRUE(Near<Vector3>(segment.GetStartPosition(), {100, 50, 0}, Eps));
    EXPECT_TRUE(Near<Vector3>(segment.GetStartLookDirection().Normalized(), {-1, 0, 0}, Eps));
}

TEST_F(SlideSegmentTest, TheStartPieceContinuesThroughItsMarkers) {
    SlidePieceRecipe recipe;
    recipe.Name = "start";
    recipe.Shape = PieceShape::Start;
    recipe.Length = 40;
    recipe.Slope = 25;
    recipe.StartNodes = 12;
    recipe.EntranceMarkers = 5;
    const SlidePieceGeometry start = SlidePieceBuilder::Build(recipe);
    GameObject* object = GameObject::Create("start");
    auto* segment = object->AddComponent<StartSlideSegment>();
    segment->SetMesh(std::make_shared<const MeshData>(start.Mesh));
    auto* helper = object->AddComponent<NodePointHelper>();
    for (const EntranceMarker& m : start.Entrance) {
        GameObject* marker = GameObject::Create("marker", &object->GetTransform());
        // The rotation is built from the marker's forward and up, so that the transform's up can
        // later serve as the node's normal.
        marker->GetTransform().SetLocalPositionAndRotation(m.Position, Quaternion::LookRotation(m.Forward, m.Up));
        helper->AddNode(marker->GetTransform());
    }
    segment->SetNodeHelper(helper);
    // Moved only after the markers are attached, so they travel with the piece and the world-space
    // nodes must include the 100 of height.
    object->GetTransform().SetPosition({0, 100, 0});

    // SetNodes has not been called on this segment, so this call must also read the mesh.
    const std::vector<PathNode> nodes = segment->GetWorldSpaceNodes();
    ASSERT_EQ(nodes.size(), 12u + 5u) << "the mesh's nodes are read on the way";
    const Transform& last = *helper->Nodes().back();
    EXPECT_TRUE(Near<Vector3>(nodes.back().Position(), last.Position(), Eps));
    EXPECT_TRUE(Near<Vector3>(nodes.back().Normal(), last.Up(), Eps));
    EXPECT_TRUE(Near<Vector3>(segment->GetOffset(), last.Position(), Eps));
    // Index 11 is the last of the 12 mesh nodes; the markers come after it.
    EXPECT_LT(last.Position().y, nodes[11].Position().y - 2) << "the entrance drops onto the slide";
}

}  // namespace
