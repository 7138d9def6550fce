// engine/ui/UiMesh.cpp — quads into the vertex list, batches merged by page or texture.
#include "engine/ui/UiMesh.h"

#include <algorithm>

// Builds one flat vertex list, four vertices to a quad, with batches that refer to runs of quads
// in it. Both Add overloads go through Append, which maps the corners to pixels and packs the
// colour.
uint32_t UiMesh::Pack(Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // White at half opacity becomes 128 in all four bytes.
    return byte(c.r * a) | (byte(c.g * a) << 8) | (byte(c.b * a) << 16) | (byte(a) << 24);
}

void UiMesh::Add(const AtlasPage* page, const UiQuad& quad, const Affine2D& toPixels, Color color) {
    Append(page, nullptr, quad, toPixels, color);
}

void UiMesh::Add(const Texture& texture, const UiQuad& quad, const Affine2D& toPixels, Color color) {
    Append(nullptr, &texture, quad, toPixels, color);
}

void UiMesh::Append(const AtlasPage* page, const Texture* texture, const UiQuad& quad, const Affine2D& toPixels,
                    Color color) {
    const uint32_t rgba = Pack(color);
    // Invisible quads leave before a batch is opened, so no batch is empty.
    if (rgba == 0) return;
    const auto quadIndex = static_cast<uint32_t>(vertices.size() / 4);
    // Only the last batch may grow: merging with an earlier one would change the drawing order, so
    // pages A, B, A make three batches.
    if (batches.empty() || batches.back().page != page || batches.back().texture != texture) {
        batches.push_back({page, texture, quadIndex, 0});
    }
    ++batches.back().quadCount;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toPixels.Apply(quad.p[i]);
        vertices.push_back({p.x, p.y, quad.uv[i].x, quad.uv[i].y, rgba});
    }
}
