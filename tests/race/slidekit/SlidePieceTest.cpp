// The cross-section ellipse and the piece meshes built on it: the drawn surface passes through
// every point a racer's contact can take, pieces join their neighbours level at the junction
// slope, mirroring turns the other way, and jump gaps are left undrawn.
#include "engine/math/Quaternion.h"
#include "race/slidekit/SlideCrossSection.h"
#include "race/slidekit/SlidePieceBuilder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds each piece through SlidePieceBuilder::Build from a short recipe and reads the resulting
// mesh back by vertex index. Vertices lie in rings of RingVertexCount, outer ones first and inner
// ones after, with an anchor ring before and after the centre-line rings, so node n sits on ring n
// + 1. The tests turn that layout into positions, normals and triangle use. No state is shared,
// since each test builds its own geometry. Turn is in degrees, and fields that only some shapes
// need, such as a jump's gap, are set by the test itself.
SlidePieceRecipe Recipe(PieceShape shape, float length, float turn = 0, float bank = 0) {
    SlidePieceRecipe s;
    s.Name = "piece";
    s.Shape = shape;
    s.Length = length;
    s.Turn = turn;
    s.Bank = bank;
    return s;
}

// Distance from p to the polyline through the inner vertices of one ring, in that ring's plane.
float DistanceToInnerSurface(const MeshData& mesh, int ring, const Vector3& p) {
    // Inner vertices follow the outer ones within a ring, so the outer count has to be skipped to
    // reach the drawn inside.
    const int first = ring * SlideCrossSection::RingVertexCount + SlideCrossSection::OuterVertexCount;
    float best = 1e9f;
    // The inner side has 2 * InnerSideSteps + 1 vertices, and the bound on k + 1 stops at the last
    // one, so no segment crosses into the next ring.
    for (int k = first; k + 1 < first + 2 * SlideCrossSection::InnerSideSteps + 1; ++k) {
        const Vector3 a = mesh.Vertices[static_cast<size_t>(k)];
        const Vector3 b = mesh.Vertices[static_cast<size_t>(k) + 1];
        const Vector3 ab = b - a;
        // The clamp keeps the nearest point on the segment itself; without it a point beyond an
        // end would be measured to the endless line and seem closer than it is.
        const float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.SqrMagnitude());
        best = Mathf::Min(best, (a + ab * t - p).Magnitude());
    }
    return best;
}

TEST(SlideCrossSectionTest, TheChordMeetsTheEllipseAtItsLowerCrossing) {
    struct Case {
        float h;
        Vector2 expected;
    };
    const float a = 1.39f, b = 1.075f;
    // Inside the ellipse x is a * h and y is -b * sqrt(1 - h * h): 0.6 gives a factor of 0.8, so
    // the point is (0.834, -0.86). Beyond the rim, as at 1.2, x keeps growing while y stays at 0.
    for (const Case c : {Case{0, {0, -b}}, Case{1, {a, 0}}, Case{-1, {-a, 0}}, Case{0.6f, {a * 0.6f, -b * 0.8f}},
                         Case{-0.95f, {-a * 0.95f, -b * Mathf::Sqrt(1 - 0.9025f)}}, Case{1.2f, {a * 1.2f, 0}}}) {
        const Vector2 p = SlideCrossSection::FindEllipseSegmentIntersections(c.h);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "h " << c.h;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "h " << c.h;
    }
}

TEST(SlideCrossSectionTest, EveryRacerPositionAcrossTheSlideLiesOnTheDrawnSurface) {
    // A banked curve: every ring has its own frame.
    const SlidePieceGeometry piece = SlidePieceBuilder::Build(Recipe(PieceShape::Curve, 120, 90, 30));
    const MeshData& mesh = piece.Mesh;
    // Starting at ring 1 and ending at CenterLineRings leaves a ring on either side, because the
    // anchors supply the neighbours that the heading below reads.
    for (int ring = 1; ring <= piece.CenterLineRings; ring += 7) {
        const int base = ring * SlideCrossSection::RingVertexCount;
        const Vector3 node = mesh.Vertices[static_cast<size_t>(base + SlideCrossSection::CenterVertex)];
        const Vector3 up = mesh.Normals[static_cast<size_t>(base + SlideCrossSection::CenterVertex)];
        const Vector3 next = mesh.Vertices[static_cast<size_t>(base + SlideCrossSection::RingVertexCount + SlideCrossSection::CenterVertex)];
        const Vector3 previous = mesh.Vertices[static_cast<size_t>(base - SlideCrossSection::RingVertexCount + SlideCrossSection::CenterVertex)];
        // The heading is taken across both neighbours because on a curve the step to just one of
        // them points off the ring's own direction.
        const Vector3 forward = (next - previous).Normalized();  // the ring's own heading
        // Adding 0.05 forty times may land slightly above 1, so the bound has a small margin to
        // keep the right rim in the test.
        for (float h = -1; h <= 1.0001f; h += 0.05f) {
            // Where path movement puts a racer's contact point with the template's lift.
            const Vector2 p = SlideCrossSection::FindEllipseSegmentIntersections(h);
            // The added 90 makes zero mean straight down: at h = 0 the point is (0, -b), its angle
            // is -90 and the result is 0, while at h = 1 the result is 90, out to the side.
            const float angle = Mathf::Atan2(p.y, p.x) * Mathf::Rad2Deg + 90;
            const Vector3 e = Quaternion::AngleAxis(angle, forward) * -up * p.Magnitude();
            // The ellipse is centred SlideHeight above the node and scaled by twice SlideHeight.
            const Vector3 racer = node + up * SlideCrossSection::SlideHeight + e * (SlideCrossSection::SlideHeight * 2) +
                                  up * SlideCrossSection::RacerYOffset;
            // The mesh is straight between vertices while the racer follows the true ellipse, so a
            // small distance has to be allowed.
            EXPECT_LT(DistanceToInnerSurface(mesh, ring, racer), 0.03f) << "ring " << ring << " h " << h;
        }
    }
}

TEST(SlidePieceTest, OnlyCentreLineRingsCarryTheCentreMark) {
    const SlidePieceGeometry piece = SlidePieceBuilder::Build(Recipe(PieceShape::Straight, 40));
    const MeshData& mesh = piece.Mesh;
    // The two extra rings are the anchors at either end.
    ASSERT_EQ(mesh.VertexCount(), static_cast<size_t>((piece.CenterLineRings + 2) * SlideCrossSection::RingVertexCount));
    std::set<size_t> marked;
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        if (Mathf::Approximately(mesh.Uv[i].x, SlideCrossSection::CenterUV.x) &&
            Mathf::Approximately(mesh.Uv[i].y, SlideCrossSection::CenterUV.y))
            marked.insert(i);
    }
    ASSERT_EQ(marked.size(), static_cast<size_t>(piece.CenterLineRings));
    // The centre vertex is number 32 in its ring, and one whole ring is skipped before the first
    // marked one.
    EXPECT_EQ(*marked.begin(), 32u + SlideCrossSection::RingVertexCount) << "ring 0 is the lead anchor";
    EXPECT_EQ(*marked.rbegin(), mesh.VertexCount() - 15 - SlideCrossSection::RingVertexCount) << "the last ring is the tail anchor";
    // The remainder is a vertex's place within its ring, whichever ring it belongs to.
    for (const uint32_t i : mesh.Triangles) {
        ASSERT_GE(i % SlideCrossSection::RingVertexCount, static_cast<uint32_t>(SlideCrossSection::OuterVertexCount)) << "water lies inside";
    }
    // Water and shell together close the ring with 47 quads of six indices for each gap between
    // neighbouring centre-line rings, which leaves no strips for the anchors.
    EXPECT_EQ(mesh.Triangles.size() + mesh.ShellTriangles.size(), static_cast<size_t>(piece.CenterLineRings - 1) * 47 * 6);
}

TEST(SlidePieceTest, PiecesEndLevelAtTheJunctionSlopeAndMirroringTurnsTheOtherWay) {
    const float slope = SlidePieceBuilder::JunctionSlopeDegrees;
    // A piece's local frame is its start, which lies pitched down by the junction slope.
    const Quaternion start = Quaternion::AngleAxis(slope, Vector3::Right());
    for (const SlidePieceRecipe& recipe : {Recipe(PieceShape::Curve, 126, -90, 32), Recipe(PieceShape::SBend, 100, -45, 22),
                                       Recipe(PieceShape::Drop, 80), Recipe(PieceShape::Straight, 30)}) {
        // Only a curve keeps its turn to the end; the S-bend has a Turn of -45 but must finish on
        // its starting heading.
        const float turn = recipe.Shape == PieceShape::Curve ? recipe.Turn : 0;
        for (const bool mirrored : {false, true}) {
            const SlidePieceGeometry piece = SlidePieceBuilder::Build(recipe);
            const MeshData mesh = mirrored ? piece.Mesh.MirroredX() : piece.Mesh;
            // This is the centre vertex of the last centre-line ring, and the one at VertexCount -
            // 15 belongs to the tail anchor. Both indexes also serve the mirrored mesh, so
            // mirroring must keep the vertex order.
            const size_t last = mesh.VertexCount() - 15 - SlideCrossSection::RingVertexCount;
            const Vector3 forward = start * (mesh.Vertices[mesh.VertexCount() - 15] - mesh.Vertices[last]).Normalized();
            // Up crossed with forward gives the sideways axis, and any bank left at the end would
            // show as height in it.
            const Vector3 right = Vector3::Cross(start * mesh.Normals[last], forward);
            EXPECT_NEAR(right.y, 0, 1e-3f) << "level across at the end";
            EXPECT_NEAR(forward.y, -Mathf::Sin(slope * Mathf::Deg2Rad), 1e-3f) << "at the junction slope";
            EXPECT_NEAR(Mathf::Atan2(forward.x, forward.z) * Mathf::Rad2Deg, mirrored ? -turn : turn, 0.05f);
        }
    }
}

TEST(SlidePieceTest, AJumpLeavesItsGapUndrawn) {
    SlidePieceRecipe recipe = Recipe(PieceShape::Jump, 84);
    recipe.KickSlope = 14;
    recipe.LandSlope = 26;
    recipe.Gap = 24;
    const SlidePieceGeometry piece = SlidePieceBuilder::Build(recipe);
    // The first airborne node must be at least 1 because the lip check below reads the node before
    // it.
    ASSERT_GE(piece.FirstAirborneNode, 1);
    ASSERT_GT(piece.LastAirborneNode, piece.FirstAirborneNode);
    // The open stretch runs from the lip to the landing, one node outside the airborne range on
    // each side. Airborne nodes 10 to 20 would mean lip 9 and landing 21, which is 12 spacings, or
    // 20 - 10 + 2.
    EXPECT_NEAR((piece.LastAirborneNode - piece.FirstAirborneNode + 2) * piece.RingSpacing, 24, piece.RingSpacing);
    std::set<uint32_t> used(piece.Mesh.Triangles.begin(), piece.Mesh.Triangles.end());
    // Water and shell are pooled, so a gap with only its shell drawn would fail too.
    used.insert(piece.Mesh.ShellTriangles.begin(), piece.Mesh.ShellTriangles.end());
    const auto centreOf = [](int node) { return static_cast<uint32_t>((node + 1) * SlideCrossSection::RingVertexCount + SlideCrossSection::CenterVertex); };
    for (int n = piece.FirstAirborneNode; n <= piece.LastAirborneNode; ++n) EXPECT_EQ(used.count(centreOf(n)), 0u) << "node " << n;
    EXPECT_EQ(used.count(centreOf(piece.FirstAirborneNode - 1)), 1u) << "the lip is drawn";
    EXPECT_EQ(used.count(centreOf(piece.LastAirborneNode + 1)), 1u) << "the landing is drawn";
}

}  // namespace
