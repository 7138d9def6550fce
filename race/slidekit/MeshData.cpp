// race/slidekit/MeshData.cpp — mirroring of piece meshes.
#include "race/slidekit/MeshData.h"

#include <utility>

// Negates x in a copy of the mesh and swaps two indices per triangle, since a reflection reverses
// the winding; Uv2 is flipped so its across coordinate still runs the same way, and Uv stays
// unchanged so the centre marks survive.
MeshData MeshData::MirroredX() const {
    MeshData mirrored = *this;
    for (Vector3& v : mirrored.Vertices) v.x = -v.x;
    for (Vector3& n : mirrored.Normals) n.x = -n.x;
    for (Vector2& uv : mirrored.Uv2) uv.x = 1.0f - uv.x;
    for (std::vector<uint32_t>* list : {&mirrored.Triangles, &mirrored.ShellTriangles}) {
        for (size_t i = 0; i + 2 < list->size(); i += 3) std::swap((*list)[i + 1], (*list)[i + 2]);
    }
    return mirrored;
}
