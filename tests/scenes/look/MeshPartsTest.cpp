// Assembling meshes from parts: triangles hidden inside an ellipsoid are left out, and from every
// side the finished mesh shows exactly the surface that all of its parts together show.
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"
#include "scenes/look/MeshParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

namespace {

// The unit sphere an ellipsoid part is made from, placed with Add: drawn the same, hides nothing.
const Mesh& Ball() {
    static const std::shared_ptr<Mesh> ball = ProceduralMesh::Sphere(1, 12, 8);
    return *ball;
}

int TriangleCount(const Mesh& mesh) { return mesh.IndexCount() / 3; }

// The distance along the ray to the nearest triangle of the mesh it meets, if any.
std::optional<float> NearestHit(const Mesh& mesh, Vector3 origin, Vector3 direction) {
    std::optional<float> nearest;
    const auto& p = mesh.Vertices();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.Triangles(s);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vector3 a = p[tris[t]], e1 = p[tris[t + 1]] - a, e2 = p[tris[t + 2]] - a;
            const Vector3 h = Vector3::Cross(direction, e2);
            const float det = Vector3::Dot(e1, h);
            if (std::fabs(det) < 1e-12f) continue;
            const Vector3 o = origin - a;
            const float u = Vector3::Dot(o, h) / det;
            const Vector3 q = Vector3::Cross(o, e1);
            const float v = Vector3::Dot(direction, q) / det;
            const float distance = Vector3::Dot(e2, q) / det;
            if (u < 0 || v < 0 || u + v > 1 || distance <= 0) continue;
            if (!nearest || distance < *nearest) nearest = distance;
        }
    }
    return nearest;
}

// A body with a leg (a capsule: a tube and two end balls) whose inner ball sinks into it, a ball wholly inside it, one half out, a
// ring through it (not a solid: hides nothing) and a ball inside the ring's tube.
template <class Place>
void Figure(MeshParts& parts, Place ellipsoid) {
    ellipsoid(0, Vector3(0, 0, 0), Vector3(0.5f, 0.4f, 0.45f));
    const Vector3 hip(0.2f, 0, 0), foot(0.7f, -0.3f, 0.2f);
    static const std::shared_ptr<Mesh> tube = ProceduralMesh::Cylinder(1, 1, 12, false);
    parts.Add(1, *tube, (hip + foot) * 0.5f, Quaternion::FromToRotation(Vector3::Up(), foot - hip),
              {0.12f, (foot - hip).Magnitude(), 0.12f});
    ellipsoid(1, hip, Vector3::One() * 0.12f);
    ellipsoid(1, foot, Vector3::One() * 0.12f);
    ellipsoid(1, Vector3(-0.1f, 0.05f, 0.1f), Vector3::One() * 0.15f);
    ellipsoid(0, Vector3(0, 0.38f, 0), Vector3::One() * 0.12f);
    parts.Add(0, *ProceduralMesh::Torus(0.6f, 0.08f, 24, 8), Vector3::Zero());
    ellipsoid(1, Vector3(0.6f, 0, 0), Vector3::One() * 0.03f);
}

}  // namespace

TEST(MeshPartsTest, TrianglesInsideAnEllipsoidGoAndTheSurfaceSeenFromEverySideStays) {
    MeshParts solids(2), shown(2);
    Figure(solids, [&](int slot, Vector3 centre, Vector3 radii) { solids.Ellipsoid(slot, centre, radii); });
    Figure(shown, [&](int slot, Vector3 centre, Vector3 radii) { shown.Add(slot, Ball(), centre, Quaternion::Identity(), radii); });
    const auto finished = solids.Finish("Figure");
    const auto everything = shown.Finish("Figure");

    // At least the ball inside the body and the leg's inner end ball are gone; the ball in the
    // ring's tube is not inside a solid and stays.
    const int ball = TriangleCount(Ball());
    EXPECT_LE(TriangleCount(*finished), TriangleCount(*everything) - 2 * ball);
    EXPECT_GT(TriangleCount(*finished), TriangleCount(*everything) - 3 * ball);
    // Only the vertices the kept triangles use remain, and every index is one of them.
    std::vector<bool> used(static_cast<size_t>(finished->VertexCount()), false);
    for (int s = 0; s < finished->SubMeshCount(); ++s) {
        for (const uint32_t i : finished->Triangles(s)) {
            ASSERT_LT(i, used.size());
            used[i] = true;
        }
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
    EXPECT_EQ(finished->Normals().size(), used.size());

    // Rays from all around meet both meshes at the same place, or miss both.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int hits = 0;
    for (int i = 0; i < 1500; ++i) {
        const Vector3 from = Vector3(unit(random), unit(random), unit(random)).Normalized() * 3;
        const Vector3 at(unit(random) * 0.8f, unit(random) * 0.5f, unit(random) * 0.5f);
        const Vector3 direction = (at - from).Normalized();
        const auto seen = NearestHit(*everything, from, direction);
        const auto kept = NearestHit(*finished, from, direction);
        ASSERT_EQ(seen.has_value(), kept.has_value()) << i;
        if (!seen) continue;
        ++hits;
        EXPECT_NEAR(*kept, *seen, 1e-5f) << i;
    }
    EXPECT_GT(hits, 800);
}

TEST(MeshPartsTest, NothingIsLeftOutWithoutAnEllipsoidAroundIt) {
    MeshParts parts(1);
    parts.Add(0, *ProceduralMesh::Box({1, 1, 1}), Vector3::Zero());
    parts.Add(0, Ball(), Vector3::Zero(), Quaternion::Identity(), Vector3::One() * 0.2f);
    parts.Ellipsoid(0, {2, 0, 0}, Vector3::One() * 0.3f);
    const auto mesh = parts.Finish("Apart");
    EXPECT_EQ(TriangleCount(*mesh), TriangleCount(*ProceduralMesh::Box({1, 1, 1})) + 2 * TriangleCount(Ball()));
}

// With a budget, small round parts take fewer segments while their faces stay within the budget
// of the true surface, and the mesh says how far it may be from the full one; a part that needs
// all its segments to come near the budget keeps them.
TEST(MeshPartsTest, ABudgetCoarsensOnlyThePartsItCanAndTellsHowFarTheyMoved) {
    const auto build = [](float budget) {
        MeshParts parts(1, budget);
        parts.Ellipsoid(0, {0, 0, 0}, Vector3::One() * 0.3f);       // 0.016 off at full detail
        parts.Ellipsoid(0, {1, 0, 0}, Vector3::One() * 0.04f);      // small: coarsened
        parts.Lathe(0, std::vector<Vector2>{{0.05f, 0}, {0.05f, 0.1f}, {0, 0.1f}}, {2, 0, 0});
        parts.Torus(0, 0.2f, 0.02f, 28, 8, {3, 0, 0});
        return parts;
    };
    const MeshParts full = build(0), far = build(0.01f);
    EXPECT_EQ(full.Deviation(), 0);
    EXPECT_GT(far.Deviation(), 0);
    EXPECT_LE(far.Deviation(), 0.01f);
    const auto fullMesh = full.Finish("Full"), farMesh = far.Finish("Far");
    EXPECT_LT(TriangleCount(*farMesh), TriangleCount(*fullMesh) * 3 / 4);

    // The big ball's triangles are the same; the small one's faces reach no further in than the
    // deviation from its true surface.
    const auto near = [](const Mesh& m, Vector3 centre, float reach) {
        std::vector<Vector3> centroids;
        const auto& p = m.Vertices();
        const auto& t = m.Triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 c = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) * (1.0f / 3);
            if ((c - centre).Magnitude() < reach) centroids.push_back(c);
        }
        return centroids;
    };
    EXPECT_EQ(near(*farMesh, {0, 0, 0}, 0.5f).size(), near(*fullMesh, {0, 0, 0}, 0.5f).size());
    const auto small = near(*farMesh, {1, 0, 0}, 0.1f);
    ASSERT_LT(small.size(), near(*fullMesh, {1, 0, 0}, 0.1f).size());
    float deepest = 0;
    for (const Vector3& c : small) deepest = std::max(deepest, 0.04f - (c - Vector3(1, 0, 0)).Magnitude());
    EXPECT_LE(deepest, far.Deviation() + 1e-6f);
    EXPECT_GT(deepest, far.Deviation() * 0.3f) << "the deviation is not a loose guess";
}
