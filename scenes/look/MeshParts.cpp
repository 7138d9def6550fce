// scenes/look/MeshParts.cpp — placing shapes into one mesh.
#include "scenes/look/MeshParts.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// At most 12 by 8: round to the eye at the size a chase camera shows a racer, with a third fewer
// triangles than a finer sphere (under software GL a race frame's vertex work is the racers').
constexpr int SphereSegments = 12, TubeSegments = 12;

// A unit sphere with `segments` around and two thirds as many rings, made once for each count.
const Mesh& UnitSphere(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> spheres;
    std::shared_ptr<Mesh>& sphere = spheres[segments];
    if (!sphere) sphere = ProceduralMesh::Sphere(1, segments, std::max(2, (segments * 2 + 1) / 3));
    return *sphere;
}

const Mesh& UnitTube(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> tubes;
    std::shared_ptr<Mesh>& tube = tubes[segments];
    if (!tube) tube = ProceduralMesh::Cylinder(1, 1, segments, false);
    return *tube;
}

// How far a polygon of n sides inside a circle of radius 1 falls from it, at most.
float CircleSag(int n) { return 1 - std::cos(Mathf::PI / static_cast<float>(n)); }
// The same for the faces of a unit sphere of n segments and its rings.
float SphereSag(int n) {
    const int rings = std::max(2, (n * 2 + 1) / 3);
    return 1 - std::cos(Mathf::PI / static_cast<float>(n)) * std::cos(Mathf::PI / static_cast<float>(2 * rings));
}

float Largest(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The outward normal of a profile segment from a to b (the profile runs bottom to top).
Vector2 SegmentNormal(Vector2 a, Vector2 b) { return Vector2(b.y - a.y, a.x - b.x).Normalized(); }

// The profile point's normal: the mean of its segments' normals, skipping segments without
// length (a repeated point), which is what makes a sharp edge.
Vector2 ProfileNormal(std::span<const Vector2> profile, size_t i) {
    Vector2 sum;
    if (i > 0 && (profile[i] - profile[i - 1]).SqrMagnitude() > 1e-12f) sum = sum + SegmentNormal(profile[i - 1], profile[i]);
    if (i + 1 < profile.size() && (profile[i + 1] - profile[i]).SqrMagnitude() > 1e-12f)
        sum = sum + SegmentNormal(profile[i], profile[i + 1]);
    return sum.Normalized();
}

// A face's plane, its normal pointing out of the solid.
struct FacePlane {
    Vector3 normal;
    float offset;
};

// An ellipsoid as the planes of its faces and its box; empty when its faces do not bound a
// convex solid (then it hides nothing).
struct ConvexSolid {
    std::vector<FacePlane> planes;
    Vector3 lo, hi;
    uint32_t first = 0, end = 0;

    // Deeper than this inside every face: never drawn over by, nor z-fighting with, the surface.
    static constexpr float Depth = 1e-5f;

    bool HasInside(Vector3 p) const {
        if (p.x <= lo.x || p.y <= lo.y || p.z <= lo.z || p.x >= hi.x || p.y >= hi.y || p.z >= hi.z) return false;
        return std::all_of(planes.begin(), planes.end(),
                           [p](const FacePlane& f) { return Vector3::Dot(f.normal, p) - f.offset < -Depth; });
    }
};

ConvexSolid FacesOf(const std::vector<Vector3>& positions, std::span<const uint32_t> triangles, uint32_t first,
                    uint32_t end) {
    ConvexSolid solid;
    solid.first = first;
    solid.end = end;
    Vector3 centre;
    solid.lo = solid.hi = positions[first];
    for (uint32_t i = first; i < end; ++i) {
        centre = centre + positions[i];
        solid.lo = Vector3::Min(solid.lo, positions[i]);
        solid.hi = Vector3::Max(solid.hi, positions[i]);
    }
    centre = centre * (1.0f / static_cast<float>(end - first));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = positions[triangles[t]], b = positions[triangles[t + 1]], c = positions[triangles[t + 2]];
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        if (cross.SqrMagnitude() < 1e-16f) continue;  // a pole's sliver
        FacePlane face{cross.Normalized(), 0};
        face.offset = Vector3::Dot(face.normal, a);
        if (Vector3::Dot(face.normal, centre) > face.offset) face = {face.normal * -1.0f, -face.offset};
        for (uint32_t i = first; i < end; ++i) {
            if (Vector3::Dot(face.normal, positions[i]) - face.offset > ConvexSolid::Depth) return {};
        }
        solid.planes.push_back(face);
    }
    return solid;
}

}  // namespace

template <class Sag>
int MeshParts::Segments(int full, int least, float radius, Sag sag) {
    if (budget <= 0) return full;
    int n = std::min(least, full);
    while (n < full && radius * sag(n) > budget) ++n;
    if (n < full) deviation = std::max(deviation, radius * sag(n));
    return n;
}

MeshParts& MeshParts::Add(int subMesh, const Mesh& source, Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto first = static_cast<uint32_t>(positions.size());
    const Vector3 inverse(1 / scale.x, 1 / scale.y, 1 / scale.z);
    const auto& sourceNormals = source.Normals();
    const auto& sourceUvs = source.UVs(0);
    for (size_t i = 0; i < source.Vertices().size(); ++i) {
        positions.push_back(position + rotation * Vector3::Scale(source.Vertices()[i], scale));
        const Vector3 n = i < sourceNormals.size() ? sourceNormals[i] : Vector3::Up();
        normals.push_back((rotation * Vector3::Scale(n, inverse)).Normalized());
        uvs.push_back(i < sourceUvs.size() ? sourceUvs[i] : Vector2());
    }
    std::vector<uint32_t>& target = subMeshes[static_cast<size_t>(subMesh)];
    for (int s = 0; s < source.SubMeshCount(); ++s) {
        for (const uint32_t index : source.Triangles(s)) target.push_back(first + index);
    }
    return *this;
}

MeshParts& MeshParts::Ellipsoid(int subMesh, Vector3 centre, Vector3 radii, Quaternion rotation) {
    const auto first = static_cast<uint32_t>(positions.size());
    const size_t slot = static_cast<size_t>(subMesh), firstIndex = subMeshes[slot].size();
    Add(subMesh, UnitSphere(Segments(SphereSegments, 6, Largest(radii), SphereSag)), centre, rotation, radii);
    solids.push_back({first, static_cast<uint32_t>(positions.size()), slot, firstIndex, subMeshes[slot].size()});
    return *this;
}

MeshParts& MeshParts::Capsule(int subMesh, Vector3 a, Vector3 b, float radius) {
    const Vector3 along = b - a;
    Add(subMesh, UnitTube(Segments(TubeSegments, 6, radius, CircleSag)), (a + b) * 0.5f,
        Quaternion::FromToRotation(Vector3::Up(), along), {radius, along.Magnitude(), radius});
    Ellipsoid(subMesh, a, Vector3::One() * radius);
    return Ellipsoid(subMesh, b, Vector3::One() * radius);
}

MeshParts& MeshParts::Lathe(int subMesh, std::span<const Vector2> profile, Vector3 position, Quaternion rotation,
                            Vector3 scale, int fullSegments) {
    float widest = 0;
    for (const Vector2& point : profile) widest = std::max(widest, std::fabs(point.x));
    const int segments = Segments(fullSegments, 6, widest * std::max(scale.x, scale.z), CircleSag);
    Mesh solid("Lathe");
    std::vector<Vector3> p;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    const size_t rows = profile.size();
    for (size_t r = 0; r < rows; ++r) {
        const Vector2 normal = ProfileNormal(profile, r);
        for (int c = 0; c <= segments; ++c) {
            const float angle = 2 * Mathf::PI * static_cast<float>(c) / static_cast<float>(segments);
            const float x = std::cos(angle), z = std::sin(angle);
            p.emplace_back(profile[r].x * x, profile[r].y, profile[r].x * z);
            n.emplace_back(normal.x * x, normal.y, normal.x * z);
            uv.emplace_back(static_cast<float>(c) / static_cast<float>(segments),
                            static_cast<float>(r) / static_cast<float>(rows - 1));
        }
    }
    std::vector<uint32_t> triangles;
    const auto stride = static_cast<uint32_t>(segments + 1);
    // Wound clockwise seen from the side the vertex normals point to; faces without area go.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
        if (face.SqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) >= 0) triangles.insert(triangles.end(), {a, b, c});
        else triangles.insert(triangles.end(), {a, c, b});
    };
    for (uint32_t r = 0; r + 1 < rows; ++r) {
        for (uint32_t c = 0; c < static_cast<uint32_t>(segments); ++c) {
            const uint32_t i = r * stride + c;
            triangle(i, i + stride, i + stride + 1);
            triangle(i, i + stride + 1, i + 1);
        }
    }
    solid.SetVertices(p);
    solid.SetNormals(n);
    solid.SetUVs(0, uv);
    solid.SetTriangles(triangles);
    return Add(subMesh, solid, position, rotation, scale);
}

MeshParts& MeshParts::Torus(int subMesh, float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                             Vector3 position, Quaternion rotation) {
    const int around = Segments(majorSegments, 8, majorRadius + minorRadius, CircleSag);
    const int tube = Segments(minorSegments, 4, minorRadius, CircleSag);
    return Add(subMesh, *ProceduralMesh::Torus(majorRadius, minorRadius, around, tube), position, rotation);
}

MeshParts& MeshParts::Cone(int subMesh, int segments, Vector3 position, Quaternion rotation, Vector3 scale) {
    const int around = Segments(segments, 5, std::max(scale.x, scale.z), CircleSag);
    return Add(subMesh, *ProceduralMesh::Cone(1, 1, around), position, rotation, scale);
}

std::shared_ptr<Mesh> MeshParts::Finish(std::string name) const {
    std::vector<ConvexSolid> hiders;
    for (const Solid& s : solids) {
        const std::span<const uint32_t> own(subMeshes[s.subMesh].data() + s.firstIndex, s.endIndex - s.firstIndex);
        ConvexSolid solid = FacesOf(positions, own, s.first, s.end);
        if (!solid.planes.empty()) hiders.push_back(std::move(solid));
    }
    const auto hidden = [&](const uint32_t* tri) {
        return std::any_of(hiders.begin(), hiders.end(), [&](const ConvexSolid& solid) {
            if (tri[0] >= solid.first && tri[0] < solid.end) return false;  // its own face
            return solid.HasInside(positions[tri[0]]) && solid.HasInside(positions[tri[1]]) &&
                   solid.HasInside(positions[tri[2]]);
        });
    };
    // The kept triangles, renumbered over the vertices they use, in their first order.
    std::vector<uint32_t> renumber(positions.size(), UINT32_MAX);
    std::vector<Vector3> keptPositions, keptNormals;
    std::vector<Vector2> keptUvs;
    std::vector<std::vector<uint32_t>> kept(subMeshes.size());
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        for (size_t t = 0; t + 2 < subMeshes[s].size(); t += 3) {
            const uint32_t* tri = &subMeshes[s][t];
            if (hidden(tri)) continue;
            for (int k = 0; k < 3; ++k) {
                uint32_t& at = renumber[tri[k]];
                if (at == UINT32_MAX) {
                    at = static_cast<uint32_t>(keptPositions.size());
                    keptPositions.push_back(positions[tri[k]]);
                    keptNormals.push_back(normals[tri[k]]);
                    keptUvs.push_back(uvs[tri[k]]);
                }
                kept[s].push_back(at);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(keptPositions);
    mesh->SetNormals(keptNormals);
    mesh->SetUVs(0, keptUvs);
    mesh->SetSubMeshCount(static_cast<int>(kept.size()));
    for (size_t s = 0; s < kept.size(); ++s) mesh->SetTriangles(kept[s], static_cast<int>(s));
    return mesh;
}
