// engine/render/Mesh.cpp — mesh data, normals and bounds.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

#include <algorithm>

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id(GpuResources::NextId()), subMeshes(1) {}

Mesh::Mesh(std::string meshName, Builder build)
    : builder(std::move(build)), name(std::move(meshName)), id(GpuResources::NextId()), subMeshes(1) {}

void Mesh::BuildNow() const {
    // Taken first: a builder may read this mesh back, and must then see it as built.
    const Builder build = std::move(builder);
    builder = nullptr;
    std::shared_ptr<Mesh> made = build();
    if (!made) return;
    Mesh& self = const_cast<Mesh&>(*this);
    made->Settled();
    self.vertices = std::move(made->vertices);
    self.normals = std::move(made->normals);
    self.uv0 = std::move(made->uv0);
    self.uv1 = std::move(made->uv1);
    self.colors = std::move(made->colors);
    self.subMeshes = std::move(made->subMeshes);
    self.bounds = made->bounds;
    self.isDynamic = made->isDynamic;
    self.coarser = std::move(made->coarser);
    self.coarserDeviation = made->coarserDeviation;
    ++self.version;
}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      id(GpuResources::NextId()),
      vertices(other.Vertices()),
      normals(other.normals),
      uv0(other.uv0),
      uv1(other.uv1),
      colors(other.colors),
      subMeshes(other.subMeshes),
      bounds(other.bounds),
      isDynamic(other.isDynamic),
      coarser(other.coarser),
      coarserDeviation(other.coarserDeviation) {}

Mesh::~Mesh() { GpuResources::Released(id); }

void Mesh::SetVertices(std::span<const Vector3> positions) {
    Settled();
    vertices.assign(positions.begin(), positions.end());
    RecalculateBounds();
    ++version;
}

void Mesh::SetNormals(std::span<const Vector3> values) {
    Settled();
    normals.assign(values.begin(), values.end());
    ++version;
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    EditUVs(channel == 0 ? 0 : 1).assign(uvs.begin(), uvs.end());
    ++version;
}

void Mesh::SetColors(std::span<const Color> values) {
    Settled();
    colors.assign(values.begin(), values.end());
    ++version;
}

void Mesh::SetSubMeshCount(int count) {
    Settled();
    subMeshes.resize(static_cast<size_t>(std::max(1, count)));
    ++version;
}

bool Mesh::SetTriangles(std::span<const uint32_t> indices, int subMesh) {
    Settled();
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh {}: no sub-mesh {} (it has {})", name, subMesh, SubMeshCount());
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh {}: {} indices do not make whole triangles", name, indices.size());
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Error("Mesh {}: index {} is past the {} vertices", name, i, vertices.size());
            return false;
        }
    }
    subMeshes[subMesh].assign(indices.begin(), indices.end());
    ++version;
    return true;
}

int Mesh::IndexCount() const {
    Settled();
    size_t n = 0;
    for (const auto& s : subMeshes) n += s.size();
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    Settled();
    normals.assign(vertices.size(), Vector3::Zero());
    for (const auto& indices : subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // Clockwise front faces: (b - a) x (c - a) points out of the front.
            const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vector3& n : normals) n = n.Normalized();
    ++version;
}

void Mesh::RecalculateBounds() {
    Settled();
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds = Bounds::MinMax(lo, hi);
}

void Mesh::Clear() {
    Settled();
    vertices.clear();
    normals.clear();
    uv0.clear();
    uv1.clear();
    colors.clear();
    for (auto& s : subMeshes) s.clear();
    bounds = Bounds();
    ++version;
}

void Mesh::SetLevelOfDetail(std::shared_ptr<const Mesh> value, float deviation) {
    Settled();
    coarser = std::move(value);
    coarserDeviation = coarser ? std::max(0.0f, deviation) : 0;
}
