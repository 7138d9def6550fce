// engine/render/MeshTiles.cpp — sorting triangles into squares and copying what each square uses.
#include "engine/render/MeshTiles.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The copy of the source's vertex `from` appended to the piece's arrays (those the source has).
void CopyVertex(const Mesh& source, uint32_t from, Mesh& piece) {
    piece.EditVertices().push_back(source.Vertices()[from]);
    // Optional arrays are filled in step with the vertices, so one index fits them all.
    if (!source.Normals().empty()) piece.EditNormals().push_back(source.Normals()[from]);
    for (int channel = 0; channel < 2; ++channel) {
        if (!source.UVs(channel).empty()) piece.EditUVs(channel).push_back(source.UVs(channel)[from]);
    }
    if (!source.Colors().empty()) piece.EditColors().push_back(source.Colors()[from]);
}

}  // namespace

// Lays a grid over the bounds in x and z, then gathers each square's triangles into a mesh of its
// own. Every square scans all triangles, so the cost grows with squares times triangles.
std::vector<std::shared_ptr<Mesh>> MeshTiles::Split(const Mesh& mesh, float size) {
    const Bounds& bounds = mesh.GetBounds();
    const float lowX = bounds.Min().x, lowZ = bounds.Min().z;
    // A width of 25 at size 10 gives 3 columns; a flat extent still gives 1. A size of 0 or less
    // makes a single square, which returns before anything divides by size.
    const int columns = size > 0 ? std::max(1, static_cast<int>(std::ceil(bounds.Size().x / size))) : 1;
    const int rows = size > 0 ? std::max(1, static_cast<int>(std::ceil(bounds.Size().z / size))) : 1;
    if (columns * rows == 1) return {std::make_shared<Mesh>(mesh)};

    const auto& positions = mesh.Vertices();
    // The centroid picks exactly one square, so no triangle is cut or repeated, though a piece may
    // reach past its square's edge.
    const auto square = [&](const uint32_t* tri) {
        const float x = (positions[tri[0]].x + positions[tri[1]].x + positions[tri[2]].x) / 3;
        const float z = (positions[tri[0]].z + positions[tri[1]].z + positions[tri[2]].z) / 3;
        // A centroid on the far edge would fall outside: at width 20 and size 10, x - lowX = 20
        // gives column 2, clamped to 1.
        const int column = std::clamp(static_cast<int>((x - lowX) / size), 0, columns - 1);
        const int row = std::clamp(static_cast<int>((z - lowZ) / size), 0, rows - 1);
        return row * columns + column;
    };
    std::vector<std::shared_ptr<Mesh>> pieces;
    std::vector<uint32_t> renumber(positions.size());
    std::vector<std::vector<uint32_t>> triangles(static_cast<size_t>(mesh.SubMeshCount()));
    for (int at = 0; at < columns * rows; ++at) {
        // Maps source vertices to the piece's numbering; UINT32_MAX marks one not copied yet. It
        // is reset per square but kept across sub-meshes, so they share vertices within a piece.
        std::fill(renumber.begin(), renumber.end(), UINT32_MAX);
        auto piece = std::make_shared<Mesh>(mesh.Name() + " " + std::to_string(at % columns) + " " + std::to_string(at / columns));
        bool any = false;
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            std::vector<uint32_t>& kept = triangles[static_cast<size_t>(s)];
            kept.clear();
            const auto& source = mesh.Triangles(s);
            for (size_t t = 0; t + 2 < source.size(); t += 3) {
                if (square(&source[t]) != at) continue;
                for (size_t k = 0; k < 3; ++k) {
                    uint32_t& index = renumber[source[t + k]];
                    if (index == UINT32_MAX) {
                        // The count before the copy is the new vertex's index: source vertices 7,
                        // 9, 7 become 0, 1, 0.
                        index = static_cast<uint32_t>(piece->VertexCount());
                        CopyVertex(mesh, source[t + k], *piece);
                    }
                    kept.push_back(index);
                }
            }
            any = any || !kept.empty();
        }
        // Squares without triangles yield no piece, so the result can be shorter than the grid.
        if (!any) continue;
        piece->RecalculateBounds();
        // A new mesh has one sub-mesh, so the count must be raised before SetTriangles, which
        // refuses slots that do not exist. Sub-meshes empty in this square stay, keeping material
        // slots aligned with the source.
        piece->SetSubMeshCount(mesh.SubMeshCount());
        for (int s = 0; s < mesh.SubMeshCount(); ++s) piece->SetTriangles(triangles[static_cast<size_t>(s)], s);
        if (mesh.IsDynamic()) piece->MarkDynamic();
        pieces.push_back(std::move(piece));
    }
    return pieces;
}
