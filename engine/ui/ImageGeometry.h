// engine/ui/ImageGeometry.h — the quads of an image: whole, 9-sliced, and filled
// (horizontally, vertically or radially), in local widget units with texture coordinates.
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMesh.h"

#include <array>
#include <cstddef>

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the edge
// whose middle the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

// Up to nine quads (a sliced image), filled in place.
struct QuadList {
    std::array<UiQuad, 9> quads;
    size_t count = 0;

    void Add(const UiQuad& q) { quads[count++] = q; }
};

namespace ImageGeometry {

// One quad over the rect showing the whole uv rect.
void Simple(const Rect& rect, const UvRect& uv, QuadList& out);
// Nine quads: corners keep their size (border pixels times `borderScale`, shrunk evenly
// when the rect is smaller than both borders), edges stretch one way, the centre both.
void Sliced(const Rect& rect, const UvRect& uv, int spriteWidth, int spriteHeight, const SpriteBorder& border,
            float borderScale, QuadList& out);
// Keeps the part of axis-aligned quads that the linear fill covers (amount 0 .. 1).
void ClipLinear(QuadList& quads, const Rect& rect, FillMethod method, FillOrigin origin, float amount);
// A radial fill of the whole rect from the middle of the origin edge, sweeping `amount` of a
// turn (clockwise or not). The sweep is measured as if the rect were square, so each quarter
// of the amount fills exactly one quarter of the rect.
void Radial(const Rect& rect, const UvRect& uv, FillOrigin origin, bool clockwise, float amount, QuadList& out);
// The largest rect of the sprite's aspect centred in `rect`.
Rect PreserveAspect(const Rect& rect, float spriteWidth, float spriteHeight);

}  // namespace ImageGeometry
