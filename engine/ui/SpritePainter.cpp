// engine/ui/SpritePainter.cpp — distance functions and the compositing of sprite layers.
#include "engine/ui/SpritePainter.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace SdfShapes {

// Measures signed distances to simple shapes and turns them into pixels. PaintSprite samples the
// layers' distance functions at each pixel centre, converts distance to coverage across a
// one-pixel edge, and blends the layers upward over the shadow in premultiplied form.
float Circle(Vector2 p, Vector2 centre, float radius) { return (p - centre).Magnitude() - radius; }

// Folds the point into one quadrant and measures against the box shrunk by the radius. For half
// size 10, radius 4 and a point 10 right of the centre, q is (4, -6), giving 4 - 4 = 0: on the
// edge.
float RoundRect(Vector2 p, Vector2 centre, Vector2 halfSize, float radius) {
    const Vector2 q(std::fabs(p.x - centre.x) - halfSize.x + radius, std::fabs(p.y - centre.y) - halfSize.y + radius);
    const Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

namespace {
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len = Vector2::Dot(ba, ba);
    // A zero-length segment is measured as the point a, which avoids a division by zero.
    const float h = len > 0 ? std::clamp(Vector2::Dot(pa, ba) / len, 0.0f, 1.0f) : 0;
    return (pa - ba * h).Magnitude();
}
}  // namespace

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) { return SegmentDistance(p, a, b) - radius; }

float Polygon(Vector2 p, std::span<const Vector2> points) {
    float best = Mathf::Infinity;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[j], b = points[i];
        best = std::min(best, SegmentDistance(p, a, b));
        // Each edge crossed to the right of the point flips the side. The strict comparison counts
        // a shared vertex once and skips horizontal edges, so the divisor is never zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

float Polyline(Vector2 p, std::span<const Vector2> points, float radius) {
    float best = Mathf::Infinity;
    // Fewer than two points form no segment, and the distance stays infinite.
    for (size_t i = 1; i < points.size(); ++i) best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
    return best - radius;
}

}  // namespace SdfShapes

void PaintSprite(int width, int height, std::span<const PaintLayer> layers, const ShadowStyle* shadow,
                 std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Rows run top-down but shapes have y up: at height 128, row 0 samples y 127.5.
            const Vector2 p(col + 0.5f, height - row - 0.5f);
            float r = 0, g = 0, b = 0, a = 0;
            if (shadow && !layers.empty()) {
                const float d = layers[0].shape(p - shadow->offset);
                // Goes from 1 at blur pixels inside the edge through 0.5 on it to 0 at blur pixels
                // outside, then is smoothed. The blur must be above zero. Only alpha is set, so
                // the shadow is black.
                const float s = std::clamp((shadow->blur - d) / (2 * shadow->blur), 0.0f, 1.0f);
                a = shadow->opacity * s * s * (3 - 2 * s);
            }
            for (const PaintLayer& layer : layers) {
                // An edge through the pixel centre covers half; half a pixel further in covers it
                // fully.
                const float coverage = std::clamp(0.5f - layer.shape(p), 0.0f, 1.0f) * layer.alpha;
                if (coverage <= 0) continue;
                const float c = layer.grey * coverage;
                r = c + r * (1 - coverage);
                g = c + g * (1 - coverage);
                b = c + b * (1 - coverage);
                a = coverage + a * (1 - coverage);
            }
            uint8_t* out = &rgba[(static_cast<size_t>(row) * width + col) * 4];
            out[0] = static_cast<uint8_t>(r * 255 + 0.5f);
            out[1] = static_cast<uint8_t>(g * 255 + 0.5f);
            out[2] = static_cast<uint8_t>(b * 255 + 0.5f);
            out[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
}
