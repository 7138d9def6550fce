// scenes/look/LowPolyMesh.h — gathers flat-shaded, vertex-coloured triangles into one mesh: the
// low-poly scenery of a track (ground, props, slide pillars) is merged this way into a few
// meshes that draw in one call each under one shared material.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh;

class LowPolyMesh {
public:
    // A triangle wound clockwise seen from its front; its normal is the face's own.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Color color);
    // Two triangles a-b-c and a-c-d.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color color);

    // Shapes placed by `frame` (a TRS matrix); sizes before the frame's scale.
    // A frustum along +y from radius `bottom` at y = 0 to `top` at `height` (0: a cone), capped
    // on top; the base is closed only when asked (a shape standing on the ground never shows it).
    void Prism(const Matrix4x4& frame, float bottom, float top, float height, int sides, Color color, bool base = false);
    // A lumpy ball of radius 1 (scaled by the frame): `jitter` moves each corner in or out by up
    // to that share of the radius, the same way for the same seed.
    void Blob(const Matrix4x4& frame, int sides, int rings, float jitter, uint32_t seed, Color color);
    // A box of size 1 centred on the origin.
    void Box(const Matrix4x4& frame, Color color);

    bool Empty() const { return positions.empty(); }
    int VertexCount() const { return static_cast<int>(positions.size()); }
    // The gathered triangles as a mesh (bounds set); the builder keeps its data.
    std::shared_ptr<Mesh> ToMesh(const std::string& name) const;

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
};
