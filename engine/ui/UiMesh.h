// engine/ui/UiMesh.h — the frame's interface geometry: textured quads in screen pixels with
// premultiplied colours, grouped into batches of one atlas page, or one texture of a raw image,
// each. Cleared and refilled every frame without giving its memory back.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/AtlasPage.h"
#include "engine/ui/Affine2D.h"

#include <cstdint>
#include <vector>

class Texture;

struct UiVertex {
    float x, y;   // pixels from the bottom-left
    float u, v;
    uint32_t rgba;  // premultiplied, red in the lowest byte
};

// Four corners in order around the quad (local widget units) with their texture coordinates.
struct UiQuad {
    Vector2 p[4];
    Vector2 uv[4];
};

// Exactly one of page and texture is set.
struct UiBatch {
    const AtlasPage* page;
    const Texture* texture;
    uint32_t firstQuad;
    uint32_t quadCount;
};

class UiMesh {
public:
    void Clear() {
        vertices.clear();
        batches.clear();
    }
    // Adds a quad mapped to pixels by `toPixels`, tinted by `color` (straight alpha).
    void Add(const AtlasPage* page, const UiQuad& quad, const Affine2D& toPixels, Color color);
    // The same for a quad showing a texture of its own (a raw image).
    void Add(const Texture& texture, const UiQuad& quad, const Affine2D& toPixels, Color color);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<UiBatch>& Batches() const { return batches; }
    size_t QuadCount() const { return vertices.size() / 4; }

    static uint32_t Pack(Color straight);

private:
    void Append(const AtlasPage* page, const Texture* texture, const UiQuad& quad, const Affine2D& toPixels, Color color);

    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
};
