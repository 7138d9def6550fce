// scenes/look/MeshParts.cpp — placing shapes into one mesh.
#include "scenes/look/MeshParts.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"

#include <cmath>

namespace {

// 12 by 8: round to the eye at the size a chase camera shows a racer, with a third fewer
// triangles than a finer sphere (under software GL a race frame's vertex work is the racers').
const Mesh& UnitSphere() {
    static const std::shared_ptr<Mesh> sphere = ProceduralMesh::Sphere(1, 12, 8);
    return *sphere;
}

const Mesh& UnitTube() {
    static const std::shared_ptr<Mesh> tube = ProceduralMesh::Cylinder(1, 1, 12, false);
    return *tube;
}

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

}  // namespace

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
    return Add(subMesh, UnitSphere(), centre, rotation, radii);
}

MeshParts& MeshParts::Capsule(int subMesh, Vector3 a, Vector3 b, float radius) {
    const Vector3 along = b - a;
    Add(subMesh, UnitTube(), (a + b) * 0.5f, Quaternion::FromToRotation(Vector3::Up(), along),
        {radius, along.Magnitude(), radius});
    Ellipsoid(subMesh, a, Vector3::One() * radius);
    return Ellipsoid(subMesh, b, Vector3::One() * radius);
}

MeshParts& MeshParts::Lathe(int subMesh, std::span<const Vector2> profile, Vector3 position, Quaternion rotation,
                            Vector3 scale, int segments) {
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

std::shared_ptr<Mesh> MeshParts::Finish(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, uvs);
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(subMeshes[s], static_cast<int>(s));
    return mesh;
}
