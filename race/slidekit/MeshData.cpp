// race/slidekit/MeshData.cpp — mirroring of piece meshes.
#include "race/slidekit/MeshData.h"

#include <utility>

MeshData MeshData::MirroredX() const {
    MeshData mirrored = *this;
    for (Vector3& v : mirrored.Vertices) v.x = -v.x;
    for (Vector3& n : mirrored.Normals) n.x = -n.x;
    for (Vector2& uv : mirrored.Uv2) uv.x = 1.0f - uv.x;
    for (size_t i = 0; i + 2 < mirrored.Triangles.size(); i += 3) std::swap(mirrored.Triangles[i + 1], mirrored.Triangles[i + 2]);
    return mirrored;
}
