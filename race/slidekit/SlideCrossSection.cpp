// race/slidekit/SlideCrossSection.cpp — the cross-section ellipse and the ring builder.
#include "race/slidekit/SlideCrossSection.h"

#include "engine/math/Mathf.h"
#include "race/slidekit/MeshData.h"

// Describes one elliptical surface in two ways and builds ring meshes from it. SurfacePoint finds
// a point from a horizontal position by cutting the unit ellipse with a vertical chord, while
// SurfaceAt and InwardNormalAt use an angle; with h equal to the sine of the angle, both give the
// same point up to the edge. AppendRing samples the angle form in a fixed vertex order.
// ConnectRings then works from ring numbers alone, so both rings must already be appended and the
// mesh must hold nothing but whole rings.
Vector2 SlideCrossSection::FindEllipseSegmentIntersections(float horizontal) {
    const float a = SlideWidght * 0.5f;
    const float b = SlideHeight * 0.5f;
    const Vector2 p1{a * horizontal, b};
    const Vector2 p2{a * horizontal, -b};
    const Vector2 d = p2 - p1;
    // The chord is put into the ellipse equation as p1 + s d. Being vertical, it gives A = 4, B =
    // -4 and C = h^2: for h = 0.6 the discriminant is 10.24, s is 0.9 and y is -0.8 b.
    const float A = d.x * d.x / (a * a) + d.y * d.y / (b * b);
    const float B = 2 * p1.x * d.x / (a * a) + 2 * p1.y * d.y / (b * b);
    const float C = p1.x * p1.x / (a * a) + p1.y * p1.y / (b * b) - 1;
    const float discriminant = B * B - 4 * A * C;
    // The chord runs downwards, so the larger root is the lower crossing. Without a real root the
    // midpoint s = 0.5 is used, which avoids the square root of a negative number.
    const float s = (Mathf::Approximately(discriminant, 0) || discriminant < 0) ? -B / (2 * A)
                                                                              : (Mathf::Sqrt(discriminant) - B) / (2 * A);
    return p1 + d * s;
}

Vector2 SlideCrossSection::SurfacePoint(float horizontal) {
    const Vector2 p = FindEllipseSegmentIntersections(Mathf::Clamp(horizontal, -1.0f, 1.0f));
    return Vector2{0, SlideHeight + RacerYOffset} + p * (SlideHeight * 2);
}

Vector2 SlideCrossSection::SurfaceAt(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {HalfWidth * Mathf::Sin(r), HalfDepth - HalfDepth * Mathf::Cos(r)};
}

Vector2 SlideCrossSection::InwardNormalAt(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    // Dividing by the half-axes gives the true normal of an ellipse; the plain direction to its
    // centre would be right only for a circle. At 0 degrees this is (0, 1), at 90 it is (-1, 0).
    return Vector2{-Mathf::Sin(r) / HalfWidth, Mathf::Cos(r) / HalfDepth}.Normalized();
}

void SlideCrossSection::AppendRing(MeshData& mesh, const Vector3& node, const Vector3& right, const Vector3& up,
                                   bool isCenterLine, float along) {
    // Anchor rings get a shifted v, so none of their vertices carries CenterUV. In a centre-line
    // ring the differing u values leave the mark to the bottom vertex alone.
    const float v = isCenterLine ? CenterUV.y : CenterUV.y + 0.25f;
    const auto place = [&](Vector2 p) { return node + right * p.x + up * p.y; };
    const auto turn = [&](Vector2 n) { return (right * n.x + up * n.y).Normalized(); };

    // Outer shell, from the right lip (+LipDegrees) round the bottom to the left lip.
    for (int i = 0; i < OuterVertexCount; ++i) {
        // Runs from +105 at i = 0 to -105 at i = 17, in steps of about 12.4 degrees, coarser than
        // the inner surface's 7.5.
        const float degrees = LipDegrees - 2 * LipDegrees * static_cast<float>(i) / (OuterVertexCount - 1);
        const Vector2 inward = InwardNormalAt(degrees);
        mesh.Vertices.push_back(place(SurfaceAt(degrees) - inward * ShellThickness));
        mesh.Normals.push_back(turn(-inward));
        mesh.Uv.push_back({0.95f, v});
        mesh.Uv2.push_back({static_cast<float>(i) / (OuterVertexCount - 1), along / 10});
    }
    // Inner surface, from the left lip through the bottom to the right lip.
    for (int k = -InnerSideSteps; k <= InnerSideSteps; ++k) {
        const float degrees = InnerStepDegrees * static_cast<float>(k);
        mesh.Vertices.push_back(place(SurfaceAt(degrees)));
        // The bottom vertex takes `up` unchanged, free of the rounding of a rebuilt normal.
        mesh.Normals.push_back(k == 0 ? up : turn(InwardNormalAt(degrees)));
        mesh.Uv.push_back({CenterUV.x + 0.02f * static_cast<float>(k), v});
        mesh.Uv2.push_back({static_cast<float>(k + InnerSideSteps) / (2 * InnerSideSteps), along / 10});
    }
}

void SlideCrossSection::ConnectRings(MeshData& mesh, int fromRing, int toRing) {
    const auto a = static_cast<uint32_t>(fromRing * RingVertexCount);
    const auto b = static_cast<uint32_t>(toRing * RingVertexCount);
    for (uint32_t i = 0; i < RingVertexCount; ++i) {
        const uint32_t j = (i + 1) % RingVertexCount;  // 17 -> 18 closes the left rim, 46 -> 0 the right
        // The second test sends the closing quad 46 -> 0 to the shell with the other rim. A band
        // has 28 water quads and 19 shell quads.
        const bool isWater = i >= OuterVertexCount && j > i;
        std::vector<uint32_t>& list = isWater ? mesh.Triangles : mesh.ShellTriangles;
        // Two triangles per quad. The winding depends on the ring order: exchanging fromRing and
        // toRing would turn the faces over.
        list.insert(list.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
    }
}
