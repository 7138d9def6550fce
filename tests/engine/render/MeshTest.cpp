// Mesh data and the procedural shapes: winding agrees with the normals, bounds fit, bad
// input is refused.
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshTiles.h"
#include "engine/render/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The mesh is made by a call, not stored, so the loop can set the trace name first and a failure
// while building is reported under the shape's name.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;  // expected bounds size
};

// Builds a channel swept along a descending curve of 20 centres on a radius of 10, from (0, 0,
// 10), turning 0.1 radians and dropping 0.5 at each step. When `length` is given, the straight
// distances between neighbouring centres are added to it, so the caller must set it to zero first.
std::shared_ptr<Mesh> Slide(float* length = nullptr) {
    std::vector<Vector3> centres, ups;
    for (int i = 0; i < 20; ++i) {
        const float a = i * 0.1f;
        centres.emplace_back(std::sin(a) * 10, -i * 0.5f, std::cos(a) * 10);
        ups.push_back(Vector3::Up());
        if (length && i > 0) *length += Vector3::Distance(centres[i], centres[i - 1]);
    }
    std::vector<Vector2> profile;  // a U running down the left wall, across and up the right
    // The angle runs from PI to 2 PI in eight steps, which makes nine points: index 0 is (-2, 0),
    // index 4 the bottom at (0, -2) and index 8 is (2, 0). The sweep test relies on index 4 being
    // the bottom.
    for (int i = 0; i <= 8; ++i) {
        const float a = Mathf::PI * (1 + i / 8.0f);
        profile.emplace_back(std::cos(a) * 2, std::sin(a) * 2);
    }
    return ProceduralMesh::Sweep(centres, ups, profile, 4);
}

}  // namespace

TEST(ProceduralMesh, FrontFacesWindClockwiseAroundTheirNormalsAndBoundsFit) {
    const ShapeCase cases[] = {
        {"quad", [] { return ProceduralMesh::Quad(2, 3); }, {2, 3, 0}},
        {"plane", [] { return ProceduralMesh::Plane(4, 6, 3, 2); }, {4, 0, 6}},
        {"box", [] { return ProceduralMesh::Box({1, 2, 3}); }, {1, 2, 3}},
        {"sphere", [] { return ProceduralMesh::Sphere(1.5f, 16, 10); }, {3, 3, 3}},
        {"cylinder", [] { return ProceduralMesh::Cylinder(0.5f, 2, 12); }, {1, 2, 1}},
        {"cone", [] { return ProceduralMesh::Cone(1, 2, 12); }, {2, 2, 2}},
        {"torus", [] { return ProceduralMesh::Torus(1, 0.25f, 24, 12); }, {2.5f, 0.5f, 2.5f}},
        {"wedge", [] { return ProceduralMesh::Wedge(2, 1, 3); }, {2, 1, 3}},
        {"disc", [] { return ProceduralMesh::Disc(1, 16); }, {2, 0, 2}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        // These are ASSERTs because the loops below index the normals with vertex indices and step
        // through the triangles in threes; going on after a mismatch would read past the end.
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->UVs(0).size(), v.size());
        const auto& t = mesh->Triangles();
        ASSERT_GT(t.size(), 0u);
        ASSERT_EQ(t.size() % 3, 0u);
        int disagreeing = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            ASSERT_LT(std::max({t[i], t[i + 1], t[i + 2]}), v.size());
            // The cross product of the two edges from the first corner gives the side the triangle
            // faces. For (0,0,0), (0,1,0), (1,1,0) it is (0, 0, -1), toward a viewer at -z who
            // sees those corners run clockwise.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // The three normals are summed because on a curved shape they differ from corner to
            // corner. A triangle without area has a zero cross product, so the `<=` counts it as
            // disagreeing too.
            if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0) << "triangles wound against their normals";
        for (const Vector3& normal : n) EXPECT_NEAR(normal.Magnitude(), 1, 1e-4);
        // The expected sizes follow from the arguments: the torus with radii 1 and 0.25 spans 2 *
        // (1 + 0.25) = 2.5 across and 2 * 0.25 = 0.5 in height.
        const Vector3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 0.05f);
        EXPECT_NEAR(size.y, c.size.y, 0.05f);
        EXPECT_NEAR(size.z, c.size.z, 0.05f);
    }
}

TEST(ProceduralMesh, BoxFacesPointOutward) {
    const auto box = ProceduralMesh::Box({2, 2, 2});
    for (size_t i = 0; i < box->Vertices().size(); ++i) {
        // The box is centred on the origin, so a vertex's position also points outward. The corner
        // (1, 1, 1) with the normal (1, 0, 0) gives 1, and an inward normal would give -1.
        EXPECT_GT(Vector3::Dot(box->Normals()[i], box->Vertices()[i]), 0) << "vertex " << i;
    }
}

TEST(ProceduralMesh, SweepFollowsThePathAndFacesTheInsideOfItsProfile) {
    float length = 0;
    const auto slide = Slide(&length);
    // One ring of nine profile points for each of the 20 centres, ring after ring, so vertex 4 is
    // the bottom of the U in the first ring.
    ASSERT_EQ(slide->VertexCount(), 20 * 9);
    // The bottom of the U at the first centre lies 2 below it and looks up at it, into the channel.
    const Vector3 toCentre = Vector3(0, 0, 10) - slide->Vertices()[4];
    EXPECT_NEAR(toCentre.Magnitude(), 2, 1e-3);
    EXPECT_NEAR(Vector3::Dot(slide->Normals()[4], toCentre.Normalized()), 1, 1e-3);
    // The path drops about 0.5 for each unit it runs, so a profile held square to it leans back
    // and its bottom normal has a y near 0.89, not 1. The limit leaves room for that lean.
    EXPECT_GT(slide->Normals()[4].y, 0.8f);
    // The last vertex belongs to the last ring, where the whole path has been covered. The 4 must
    // match the last argument that Slide gives to Sweep.
    EXPECT_NEAR(slide->UVs(0).back().y, length / 4, 1e-3) << "v is the distance along the path over vScale";
}

TEST(ProceduralMesh, SweepWithTooLittleInputIsEmptyAndSaysWhy) {
    LogCapture log;
    // A single centre has no segment to sweep along. The same array serves as centres and ups so
    // that their counts agree and the short path is what gets refused. The result is still a mesh
    // that can be asked for its vertex count, not null.
    const Vector3 one[] = {Vector3::Zero()};
    const Vector2 profile[] = {{0, 0}, {1, 0}};
    EXPECT_EQ(ProceduralMesh::Sweep(one, one, profile)->VertexCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sweep needs"));
}

TEST(Mesh, RefusesTrianglesPastItsVerticesOrInBrokenTriples) {
    LogCapture log;
    Mesh mesh;
    const Vector3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(v);
    const uint32_t past[] = {0, 1, 3};
    const uint32_t broken[] = {0, 1};
    // Read after SetVertices, so that an unchanged version below shows that the refused calls left
    // the mesh alone. With three vertices the highest valid index is 2, which makes the 3 in
    // `past` the first one out of range.
    const uint64_t version = mesh.Version();
    EXPECT_FALSE(mesh.SetTriangles(past));
    EXPECT_FALSE(mesh.SetTriangles(broken));
    EXPECT_FALSE(mesh.SetTriangles(std::vector<uint32_t>{0, 1, 2}, 1)) << "there is no sub-mesh 1";
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_EQ(mesh.IndexCount(), 0);
    EXPECT_EQ(log.Count("Mesh Mesh:"), 3);
}

TEST(Mesh, RefillingKeepsItsStorageAndBumpsTheVersion) {
    Mesh mesh;
    std::vector<Vector3> points(100, Vector3(1, 2, 3));
    mesh.SetVertices(points);
    const Vector3* storage = mesh.Vertices().data();
    // Shrinking to 60 drops points from the end, so the fill value given here is never used. The
    // remaining points are (1, 2, 3) until the next line moves the first.
    points.resize(60, Vector3(-1, 0, 0));
    points[0] = Vector3(-4, 5, 6);
    const uint64_t version = mesh.Version();
    mesh.SetVertices(points);
    EXPECT_EQ(mesh.Vertices().data(), storage) << "a smaller refill must not reallocate";
    EXPECT_GT(mesh.Version(), version);
    // The bounds must come from the new points: the moved point supplies x = -4 for the minimum
    // and y = 5, z = 6 for the maximum, and the untouched points supply the rest.
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-4, 2, 3));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 5, 6));
}

// A mesh built later is built once, when first read or changed; it takes the built mesh's
// contents and coarser level but keeps its own name and identity, and its copies are whole.
TEST(Mesh, ABuiltLaterMeshIsBuiltOnceAtItsFirstUse) {
    int builds = 0;
    const auto coarser = ProceduralMesh::Box(Vector3::One());
    // The lambda holds `builds` and `coarser` by reference, so both have to be declared before the
    // meshes that may call it later.
    const Mesh::Builder box = [&] {
        ++builds;
        auto made = ProceduralMesh::Box(Vector3(2, 4, 6));
        made->SetLevelOfDetail(coarser, 0.25f);
        return made;
    };
    Mesh later("Later", box);
    const uint32_t id = later.Id();
    EXPECT_EQ(builds, 0) << "made without building";
    // This read is what triggers the build. The built box is 2 x 4 x 6 around the origin, hence a
    // maximum of half that.
    EXPECT_EQ(later.GetBounds().Max(), Vector3(1, 2, 3));
    EXPECT_EQ(later.VertexCount(), ProceduralMesh::Box(Vector3::One())->VertexCount());
    EXPECT_EQ(later.Coarser(), coarser.get());
    EXPECT_FLOAT_EQ(later.CoarserDeviation(), 0.25f);
    EXPECT_EQ(later.Id(), id);
    EXPECT_EQ(later.Name(), "Later");
    EXPECT_EQ(builds, 1) << "built once, however often read";

    Mesh unbuilt("Unbuilt", box);
    const Mesh copied(unbuilt);
    EXPECT_EQ(copied.IndexCount(), later.IndexCount()) << "a copy of an unbuilt mesh is built";

    Mesh refilled("Refilled", box);
    const Vector3 point[] = {Vector3(9, 9, 9)};
    refilled.SetVertices(point);
    EXPECT_EQ(refilled.VertexCount(), 1) << "the build came first, the new vertices on top";
    // One build each for `later`, `unbuilt` with its copy, and `refilled`. Copying an unbuilt mesh
    // must therefore not run the builder once for the source and again for the copy.
    EXPECT_EQ(builds, 3);
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    // Clockwise seen from -z: the face looks toward -z.
    const Vector3 v[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(v);
    mesh.SetTriangles(std::vector<uint32_t>{0, 1, 2});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.Normals()) EXPECT_EQ(n, Vector3::Back());
}

namespace {

// Every triangle of a mesh as its corners' positions, uvs and colours, bit for bit, per sub-mesh.
using Corner = std::array<float, 3 + 2 + 2 + 4>;
// Makes meshes comparable however their triangles are shared out: corners are looked up through
// the indices, so vertex numbering drops out, and each sub-mesh's list is sorted, so order drops
// out. The corner order inside a triangle is kept, so a changed winding still shows. Every mesh
// passed in needs both uv sets and colours for each vertex.
std::vector<std::vector<std::array<Corner, 3>>> TrianglesOf(const std::vector<const Mesh*>& meshes) {
    std::vector<std::vector<std::array<Corner, 3>>> out;
    for (const Mesh* m : meshes) {
        out.resize(std::max(out.size(), static_cast<size_t>(m->SubMeshCount())));
        for (int s = 0; s < m->SubMeshCount(); ++s) {
            const auto& t = m->Triangles(s);
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                std::array<Corner, 3> tri{};
                for (size_t k = 0; k < 3; ++k) {
                    const uint32_t v = t[i + k];
                    const Vector3 p = m->Vertices()[v];
                    const Vector2 a = m->UVs(0)[v], b = m->UVs(1)[v];
                    const Color c = m->Colors()[v];
                    tri[k] = {p.x, p.y, p.z, a.x, a.y, b.x, b.y, c.r, c.g, c.b, c.a};
                }
                out[static_cast<size_t>(s)].push_back(tri);
            }
        }
    }
    for (auto& list : out) {
        // Comparing bytes gives no numeric order, but equal triangles have equal bytes, so two
        // equal sets end up in the same sequence, which is all the comparison needs.
        std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) < 0; });
    }
    return out;
}

}  // namespace

TEST(MeshTiles, ThePiecesTogetherDrawExactlyTheMeshAndEachFitsItsSquare) {
    // A 100 x 100 ground of 10 x 10 cells with a second uv set, colours and two sub-meshes.
    auto ground = ProceduralMesh::Plane(100, 100, 10, 10);
    std::vector<Vector2> second;
    std::vector<Color> colours;
    for (const Vector3& p : ground->Vertices()) {
        // The values vary with position, so a piece that paired a vertex with another vertex's uv
        // or colour would fail the comparison.
        second.emplace_back(p.x * 0.01f, p.z * 0.02f);
        colours.emplace_back(0.5f + p.x * 0.001f, 0.2f, 0.1f, 1);
    }
    ground->SetUVs(1, second);
    ground->SetColors(colours);
    // This has to be a copy, because the calls below replace the index lists it is taken from.
    const std::vector<uint32_t> all = ground->Triangles(0);
    ground->SetSubMeshCount(2);
    ground->SetTriangles(std::span(all).first(30), 0);
    ground->SetTriangles(std::span(all).subspan(30), 1);

    const auto pieces = MeshTiles::Split(*ground, 30);  // 4 x 4 squares over the 100 units
    ASSERT_EQ(pieces.size(), 16u);
    std::vector<const Mesh*> drawn;
    for (const auto& piece : pieces) {
        drawn.push_back(piece.get());
        // Sub-mesh 0 holds 30 indices, or ten triangles, which cannot reach all 16 pieces. A piece
        // without any of them still keeps the empty sub-mesh, so sub-mesh numbers mean the same in
        // the piece as in the source.
        EXPECT_EQ(piece->SubMeshCount(), 2);
        // A cell lies wholly in one square, so a piece is no wider than its square.
        EXPECT_LE(piece->GetBounds().Size().x, 30.001f) << piece->Name();
        EXPECT_LE(piece->GetBounds().Size().z, 30.001f) << piece->Name();
        // A square 30 wide holds at most three cells of 10 along each side, and three cells have
        // four vertices along a side.
        EXPECT_LE(piece->VertexCount(), 4 * 4) << "only the vertices its triangles use";
    }
    EXPECT_EQ(TrianglesOf(drawn), TrianglesOf({ground.get()}));

    // One square or none: the mesh whole.
    for (const float size : {200.0f, 0.0f}) {
        const auto whole = MeshTiles::Split(*ground, size);
        ASSERT_EQ(whole.size(), 1u);
        EXPECT_EQ(TrianglesOf({whole[0].get()}), TrianglesOf({ground.get()}));
    }
}
