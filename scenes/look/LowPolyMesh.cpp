// scenes/look/LowPolyMesh.cpp — the shapes of the low-poly scenery.
#include "scenes/look/LowPolyMesh.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <numeric>

namespace {

// A hash of a corner's index, in -1 .. 1, for lumps that stay put for a seed.
float Wobble(uint32_t seed, uint32_t index) {
    uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    h ^= h >> 13;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1;
}

}  // namespace

void LowPolyMesh::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Color color) {
    // Taken from the corners after any frame is applied, so uneven scaling needs no normal
    // correction; a mirroring frame would reverse the winding.
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    // Corners are never shared between triangles, which keeps the facets flat and the three arrays
    // the same length.
    for (const Vector3& p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(color);
    }
}

// The corners must run round the outline, since the split is along a-c.
void LowPolyMesh::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void LowPolyMesh::Prism(const Matrix4x4& frame, float bottom, float top, float height, int sides, Color color, bool base) {
    const auto at = [&](float radius, float y, int i) {
        const float a = Mathf::PI * 2 * static_cast<float>(i) / static_cast<float>(sides);
        return frame.MultiplyPoint3x4({Mathf::Cos(a) * radius, y, Mathf::Sin(a) * radius});
    };
    const Vector3 centre = frame.MultiplyPoint3x4(Vector3::Zero());
    // The tip of a cone, or the middle of a frustum's cap.
    const Vector3 apex = frame.MultiplyPoint3x4({0, height, 0});
    // Slightly darker below, so shapes read in the flat light of the hemisphere.
    const Color under = color * Color(0.8f, 0.8f, 0.8f, 1);
    for (int i = 0; i < sides; ++i) {
        const Vector3 b0 = at(bottom, 0, i), b1 = at(bottom, 0, i + 1);
        // With 6 sides a frustum adds 18 triangles and a cone 6; the base adds 6 more.
        if (top > 0) {
            const Vector3 t0 = at(top, height, i), t1 = at(top, height, i + 1);
            Quad(b0, t0, t1, b1, color);
            Triangle(apex, t1, t0, color);
        } else {
            Triangle(b0, apex, b1, color);
        }
        if (base) Triangle(centre, b0, b1, under);
    }
}

void LowPolyMesh::Blob(const Matrix4x4& frame, int sides, int rings, float jitter, uint32_t seed, Color color) {
    std::vector<Vector3> corners;
    corners.reserve(static_cast<size_t>((rings + 1) * sides));
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < sides; ++s) {
            // Alternate rings turn half a step, which breaks the lat-long look into facets.
            const float around = Mathf::PI * 2 * (static_cast<float>(s) + (r % 2 ? 0.5f : 0)) / static_cast<float>(sides);
            // All corners of a pole ring share one hash index, so they get the same lump and meet
            // in a single point instead of splitting open.
            const bool pole = r == 0 || r == rings;
            const float lump = 1 + jitter * Wobble(seed, pole ? static_cast<uint32_t>(r) * 1000u : static_cast<uint32_t>(r * sides + s));
            // The minus sign puts ring 0 at the bottom and the last ring on top.
            const Vector3 unit{Mathf::Sin(polar) * Mathf::Cos(around), -Mathf::Cos(polar), Mathf::Sin(polar) * Mathf::Sin(around)};
            corners.push_back(frame.MultiplyPoint3x4(unit * lump));
        }
    }
    // Wraps the side index, which can reach sides + 1 below.
    const auto corner = [&](int r, int s) { return corners[static_cast<size_t>(r * sides + (s % sides))]; };
    for (int r = 0; r < rings; ++r) {
        const Color shade = color * Color::Lerp(Color(0.82f, 0.82f, 0.82f, 1), Color::White(), static_cast<float>(r) / static_cast<float>(rings));
        for (int s = 0; s < sides; ++s) {
            // From an even ring, upper corner s sits at s + 0.5, between s and s + 1; from an odd
            // ring, the corner between s + 0.5 and s + 1.5 is s + 1.
            const int next = r % 2 ? s + 1 : s;  // the upper ring is turned back by half a step on odd rings
            // At the poles one of the two triangles would have no area and is skipped, so 6 sides
            // and 4 rings give 36 triangles. At least 2 rings are needed for anything to be added.
            if (r > 0) Triangle(corner(r, s), corner(r + 1, next), corner(r, s + 1), shade);
            if (r < rings - 1) Triangle(corner(r, s + 1), corner(r + 1, next), corner(r + 1, next + 1), shade);
        }
    }
}

void LowPolyMesh::Box(const Matrix4x4& frame, Color color) {
    const auto p = [&](float x, float y, float z) { return frame.MultiplyPoint3x4({x, y, z}); };
    const float h = 0.5f;
    const Color under = color * Color(0.8f, 0.8f, 0.8f, 1);
    // Sides first (-z, +z, -x, +x), then top and darker underside. The box reaches half a unit
    // below its frame's origin, whereas a prism stands on it.
    Quad(p(-h, -h, -h), p(-h, h, -h), p(h, h, -h), p(h, -h, -h), color);
    Quad(p(h, -h, h), p(h, h, h), p(-h, h, h), p(-h, -h, h), color);
    Quad(p(-h, -h, h), p(-h, h, h), p(-h, h, -h), p(-h, -h, -h), color);
    Quad(p(h, -h, -h), p(h, h, -h), p(h, h, h), p(h, -h, h), color);
    Quad(p(-h, h, -h), p(-h, h, h), p(h, h, h), p(h, h, -h), color);
    Quad(p(-h, -h, h), p(-h, -h, -h), p(h, -h, -h), p(h, -h, h), under);
}

std::shared_ptr<Mesh> LowPolyMesh::ToMesh(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    std::vector<uint32_t> indices(positions.size());
    // Vertices are already stored three per triangle in winding order, so the indices simply count
    // up.
    std::iota(indices.begin(), indices.end(), 0u);
    mesh->SetTriangles(indices);
    return mesh;
}
