// race/slidekit/MeshData.h — a triangle mesh as plain arrays: what a slide piece is made of, and
// what the renderer turns into a drawable mesh.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

struct MeshData {
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;  // one per vertex, unit length
    // Profile coordinates: the centre-line vertices carry the slide's centre mark here.
    std::vector<Vector2> Uv;
    // Surface coordinates for the flowing water: across the slide, and along it in world units / 10.
    // A drawn mesh takes these as its main UV set (the water texture rolls along them).
    std::vector<Vector2> Uv2;
    // Three indices per triangle, clockwise seen from the side the normal points to: the water
    // surface inside the slide, and the shell (outside and rims).
    std::vector<uint32_t> Triangles;
    std::vector<uint32_t> ShellTriangles;

    size_t VertexCount() const { return Vertices.size(); }

    // The mesh reflected across its local x axis (x negated), with the winding turned back so
    // the faces still point the way their normals do.
    MeshData MirroredX() const;
};
