// engine/render/Mesh.h — triangle geometry: positions, normals, two UV sets, vertex colours,
// and one index list per sub-mesh (each drawn with the renderer's material of that slot).
// A plain CPU object that works headless; the window's renderer uploads it when it changes.
// Front faces wind clockwise seen from the side their normal points to.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    // A mesh whose contents `build` makes the first time anything reads or changes them (the
    // renderer's upload, a bounds test): a run that never draws never builds it. The built mesh's
    // arrays, bounds and coarser levels become this one's; this one keeps its name and identity.
    using Builder = std::function<std::shared_ptr<Mesh>()>;
    Mesh(std::string name, Builder build);
    ~Mesh();
    // A copy is a new mesh (its own identity on the GPU) with the same data.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name; }
    // Identity for the GPU side and for batching; unique per mesh in this run.
    uint32_t Id() const { return id; }
    // Bumped whenever the data change; the renderer re-uploads when it differs.
    uint64_t Version() const { return version; }

    // The setters copy into the mesh's own arrays, keeping their capacity, so a mesh
    // refilled every frame does not allocate once it has reached its size.
    // SetVertices also recalculates the bounds.
    void SetVertices(std::span<const Vector3> positions);
    void SetNormals(std::span<const Vector3> normals);
    // Channel 0 is the main UV set, channel 1 the second.
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);
    void SetSubMeshCount(int count);
    // Triangles as index triples into the vertices; indices past the vertex count are refused.
    bool SetTriangles(std::span<const uint32_t> indices, int subMesh = 0);

    const std::vector<Vector3>& Vertices() const { return Settled().vertices; }
    const std::vector<Vector3>& Normals() const { return Settled().normals; }
    const std::vector<Vector2>& UVs(int channel = 0) const { return channel == 0 ? Settled().uv0 : Settled().uv1; }
    const std::vector<Color>& Colors() const { return Settled().colors; }
    int SubMeshCount() const { return static_cast<int>(Settled().subMeshes.size()); }
    const std::vector<uint32_t>& Triangles(int subMesh = 0) const { return Settled().subMeshes[subMesh]; }
    int VertexCount() const { return static_cast<int>(Settled().vertices.size()); }
    // Indices over every sub-mesh.
    int IndexCount() const;

    // Smooth normals from the triangles (area-weighted); vertices shared by faces blend.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return Settled().bounds; }
    void SetBounds(const Bounds& value) { Settled().bounds = value; }

    // Hints that the data change often (particles, trails); the GPU buffers are then
    // updated in place and grown with room to spare.
    void MarkDynamic() { Settled().isDynamic = true; }
    bool IsDynamic() const { return Settled().isDynamic; }
    // Empties every array but keeps the sub-mesh count and the capacity.
    void Clear();

    // A cheaper stand-in with the same sub-meshes, its surface within `deviation` units (of this
    // mesh's space) of this one's (of the finest, along a chain): the renderer draws it instead
    // wherever that distance covers less than a quarter of a pixel, where the two cannot be told
    // apart. It may have one of its own.
    void SetLevelOfDetail(std::shared_ptr<const Mesh> coarser, float deviation);
    const Mesh* Coarser() const { return Settled().coarser.get(); }
    float CoarserDeviation() const { return Settled().coarserDeviation; }

    // For writers that fill the arrays directly (particles, trails): size them, write,
    // then call MarkModified.
    std::vector<Vector3>& EditVertices() { return Settled().vertices; }
    std::vector<Vector3>& EditNormals() { return Settled().normals; }
    std::vector<Vector2>& EditUVs(int channel) { return channel == 0 ? Settled().uv0 : Settled().uv1; }
    std::vector<Color>& EditColors() { return Settled().colors; }
    std::vector<uint32_t>& EditTriangles(int subMesh = 0) { return Settled().subMeshes[subMesh]; }
    void MarkModified() { ++version; }

private:
    // Everything a copy copies and a built mesh hands over.
    struct Contents {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector2> uv0;
        std::vector<Vector2> uv1;
        std::vector<Color> colors;
        std::vector<std::vector<uint32_t>> subMeshes = std::vector<std::vector<uint32_t>>(1);
        Bounds bounds;
        bool isDynamic = false;
        std::shared_ptr<const Mesh> coarser;
        float coarserDeviation = 0;
    };

    // The contents, built first when the mesh waits for its builder.
    Contents& Settled() const {
        if (builder) [[unlikely]]
            BuildNow();
        return contents;
    }
    void BuildNow() const;

    mutable Builder builder;
    std::string name;
    uint32_t id;
    uint64_t version = 1;
    mutable Contents contents;
};
