// engine/ui/SpritePainter.h — draws the interface's pictures from signed distance functions:
// anti-aliased edges (coverage from the distance to the edge), grey detail layers that
// tinting turns into shades of the widget colour, and a soft drop shadow.
#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Signed distance in pixels from a point (pixels, origin bottom-left, y up) to a shape's
// edge: negative inside.
using Sdf = std::function<float(Vector2)>;

namespace SdfShapes {
float Circle(Vector2 p, Vector2 centre, float radius);
float RoundRect(Vector2 p, Vector2 centre, Vector2 halfSize, float radius);
// A line from a to b, `radius` thick on each side, with round ends.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);
// A closed polygon (either winding), exact distance.
float Polygon(Vector2 p, std::span<const Vector2> points);
// Polyline of round-capped segments.
float Polyline(Vector2 p, std::span<const Vector2> points, float radius);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
}  // namespace SdfShapes

struct PaintLayer {
    Sdf shape;
    float grey = 1;  // 1 white (takes the tint fully), lower for darker details
    float alpha = 1;
};

struct ShadowStyle {
    Vector2 offset = Vector2(0, -4);  // pixels
    float blur = 6;                   // pixels over which the shadow fades out
    float opacity = 0.35f;
};

// Paints the layers over each other (first at the bottom) above the first layer's shadow
// (when given) into premultiplied RGBA rows, top row first.
void PaintSprite(int width, int height, std::span<const PaintLayer> layers, const ShadowStyle* shadow,
                 std::vector<uint8_t>& rgba);
