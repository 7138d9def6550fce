// engine/render/Mesh.cpp — mesh data, normals and bounds.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

#include <algorithm>

// Holds geometry that may be built late: accessors go through Settled, which runs a waiting
// builder once before handing out the contents. Setters overwrite whole arrays and bump the
// version, which tells the renderer to upload again. Set vertices before triangles, because
// SetTriangles checks indices against the vertices present at that moment.
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id(GpuResources::NextId()) {}

Mesh::Mesh(std::string meshName, Builder build)
    : builder(std::move(build)), name(std::move(meshName)), id(GpuResources::NextId()) {}

void Mesh::BuildNow() const {
    // Taken first: a builder may read this mesh back, and must then see it as built.
    const Builder build = std::move(builder);
    // A moved-from function is not guaranteed to be empty, so it is cleared explicitly; otherwise
    // Settled could call BuildNow again while the builder runs.
    builder = nullptr;
    if (std::shared_ptr<Mesh> made = build()) {
        // Moves the arrays out of the made mesh, running its own builder first if it has one. When
        // the builder returns null, this mesh stays empty with one sub-mesh.
        contents = std::move(made->Settled());
        // Building happens inside const reads, so a version taken before the first read of the
        // contents can be out of date after it.
        ++const_cast<Mesh&>(*this).version;
    }
}

// Copying builds the other mesh first if it is still waiting, so the copy needs no builder.
Mesh::Mesh(const Mesh& other) : name(other.name), id(GpuResources::NextId()), contents(other.Settled()) {}

Mesh::~Mesh() { GpuResources::Released(id); }

void Mesh::SetVertices(std::span<const Vector3> positions) {
    Contents& data = Settled();
    data.vertices.assign(positions.begin(), positions.end());
    RecalculateBounds();
    ++version;
}

void Mesh::SetNormals(std::span<const Vector3> values) {
    Contents& data = Settled();
    data.normals.assign(values.begin(), values.end());
    ++version;
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    // Any channel other than 0 means the second set.
    EditUVs(channel == 0 ? 0 : 1).assign(uvs.begin(), uvs.end());
    ++version;
}

void Mesh::SetColors(std::span<const Color> values) {
    Contents& data = Settled();
    data.colors.assign(values.begin(), values.end());
    ++version;
}

void Mesh::SetSubMeshCount(int count) {
    Contents& data = Settled();
    // At least one sub-mesh always remains; shrinking discards the index lists past the new count.
    data.subMeshes.resize(static_cast<size_t>(std::max(1, count)));
    ++version;
}

bool Mesh::SetTriangles(std::span<const uint32_t> indices, int subMesh) {
    Contents& data = Settled();
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh {}: no sub-mesh {} (it has {})", name, subMesh, SubMeshCount());
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh {}: {} indices do not make whole triangles", name, indices.size());
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= data.vertices.size()) {
            Log::Error("Mesh {}: index {} is past the {} vertices", name, i, data.vertices.size());
            return false;
        }
    }
    // Reached only once every index has passed, so a refused call leaves the old list and version
    // untouched.
    data.subMeshes[subMesh].assign(indices.begin(), indices.end());
    ++version;
    return true;
}

int Mesh::IndexCount() const {
    const Contents& data = Settled();
    size_t n = 0;
    for (const auto& s : data.subMeshes) n += s.size();
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    Contents& data = Settled();
    data.normals.assign(data.vertices.size(), Vector3::Zero());
    for (const auto& indices : data.subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // Clockwise front faces: (b - a) x (c - a) points out of the front.
            const Vector3 n = Vector3::Cross(data.vertices[b] - data.vertices[a], data.vertices[c] - data.vertices[a]);
            // The cross product's length is twice the triangle's area, so larger faces pull the
            // shared normal further before it is normalized.
            data.normals[a] += n;
            data.normals[b] += n;
            data.normals[c] += n;
        }
    }
    for (Vector3& n : data.normals) n = n.Normalized();
    ++version;
}

// Does not bump the version. Code that writes through EditVertices must call this itself to keep
// the bounds right.
void Mesh::RecalculateBounds() {
    Contents& data = Settled();
    if (data.vertices.empty()) {
        data.bounds = Bounds();
        return;
    }
    Vector3 lo = data.vertices.front(), hi = data.vertices.front();
    for (const Vector3& v : data.vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    data.bounds = Bounds::MinMax(lo, hi);
}

void Mesh::Clear() {
    Contents& data = Settled();
    data.vertices.clear();
    data.normals.clear();
    data.uv0.clear();
    data.uv1.clear();
    data.colors.clear();
    for (auto& s : data.subMeshes) s.clear();
    data.bounds = Bounds();
    ++version;
}

void Mesh::SetLevelOfDetail(std::shared_ptr<const Mesh> value, float deviation) {
    Contents& data = Settled();
    data.coarser = std::move(value);
    // Without a coarser mesh the deviation is 0, and a negative one is raised to 0.
    data.coarserDeviation = data.coarser ? std::max(0.0f, deviation) : 0;
}
