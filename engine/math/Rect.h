// engine/math/Rect.h — an axis-aligned rectangle by its corner and size (interface layout,
// hit tests). x, y is the minimum corner; width and height are not negative.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/VectorFormat.h"

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Inside or on the minimum edges; the maximum edges belong to the neighbour, so that
    // rectangles that tile an area never both claim a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    // True when the two share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// Prints "(x, y, width, height)".
template <>
struct fmt::formatter<Rect> : FloatListFormatter<4> {
    template <class FormatContext>
    auto format(const Rect& r, FormatContext& ctx) const {
        return Write({r.x, r.y, r.width, r.height}, ctx);
    }
};
