// engine/render/MeshTiles.h — cuts a large mesh (a sea, a long slide piece) into pieces by a square
// grid over its ground plane (x and z of its own space), so the renderer can leave out the pieces
// outside a camera's view instead of sending the whole mesh to the driver. Each triangle goes to
// the square its centre lies in; a piece keeps the vertices its triangles use, bit for bit, with
// every attribute and the sub-mesh each triangle was in, so the pieces together draw exactly the
// mesh. Used when meshes are built, never per frame.
#pragma once

#include <memory>
#include <vector>

class Mesh;

class MeshTiles {
public:
    // The pieces of `mesh` on squares of `size` world units, only those with triangles, in the
    // order of their squares (rows along z, then x). A mesh that fits in one square, or a size
    // that is not positive, gives one copy of the mesh.
    static std::vector<std::shared_ptr<Mesh>> Split(const Mesh& mesh, float size);
};
