// race/SlidePieceMesh.cpp — rebuilding a piece's mesh from its recipe.
#include "race/SlidePieceMesh.h"

#include "race/slidekit/SlidePieceBuilder.h"

// Stores a piece's recipe and builds the mesh on the first request, then shares that result;
// configuring again drops it, while earlier holders keep the old mesh alive.
void SlidePieceMesh::Configure(const SlidePieceSpec& value, bool mirrorX, std::string materialName) {
    recipe = value;
    isMirrorX = mirrorX;
    material = std::move(materialName);
    mesh.reset();
}

const std::shared_ptr<const MeshData>& SlidePieceMesh::Mesh() {
    if (!mesh) {
        MeshData built = SlidePieceBuilder::Build(recipe).Mesh;
        mesh = std::make_shared<const MeshData>(isMirrorX ? built.MirroredX() : std::move(built));
    }
    return mesh;
}
