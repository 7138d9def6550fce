// race/SlidePieceMesh.h — one drawn piece of a track scene's slide: the piece's recipe and
// material, placed by its object. The renderer asks for the mesh, which is rebuilt from the
// recipe the first time (the same code the track builder used, so it matches the path).
#pragma once

#include "engine/core/Component.h"
#include "race/slidekit/MeshData.h"
#include "race/slidekit/SlidePieceSpec.h"

#include <memory>
#include <string>

class SlidePieceMesh : public Component {
public:
    void Configure(const SlidePieceSpec& recipe, bool mirrorX, std::string materialName);

    const SlidePieceSpec& Recipe() const { return recipe; }
    bool IsMirrored() const { return isMirrorX; }
    const std::string& Material() const { return material; }
    // The piece's surface in its object's local space.
    const std::shared_ptr<const MeshData>& Mesh();

private:
    SlidePieceSpec recipe;
    bool isMirrorX = false;
    std::string material;
    std::shared_ptr<const MeshData> mesh;
};
