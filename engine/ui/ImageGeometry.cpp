// engine/ui/ImageGeometry.cpp — quads for the image types.
#include "engine/ui/ImageGeometry.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace {

// A quad over [x0,x1] x [y0,y1] with texture coordinates [s0,s1] x [t0,t1] of the uv rect.
UiQuad Box(float x0, float y0, float x1, float y1, const UvRect& uv, float s0, float t0, float s1, float t1) {
    // Corners run from (x0, y0) along x first and then around, so 0 and 2 are opposite. ClipBox
    // reads both ends of an axis from those two.
    UiQuad q;
    q.p[0] = {x0, y0};
    q.p[1] = {x1, y0};
    q.p[2] = {x1, y1};
    q.p[3] = {x0, y1};
    q.uv[0] = {uv.U(s0), uv.V(t0)};
    q.uv[1] = {uv.U(s1), uv.V(t0)};
    q.uv[2] = {uv.U(s1), uv.V(t1)};
    q.uv[3] = {uv.U(s0), uv.V(t1)};
    return q;
}

// Clips a quad built by Box to [lo, hi] along one axis (0: x, 1: y). Along that axis both
// the corner and its texture coordinate depend on one end only, so each moves on its own.
bool ClipBox(UiQuad& q, int axis, float lo, float hi) {
    const float a = q.p[0][axis];
    const float b = q.p[2][axis];
    const float newA = std::max(a, lo);
    const float newB = std::min(b, hi);
    // Rejects quads outside the range, and empty ones, which would divide by zero below.
    if (newB <= newA || b <= a) return false;
    const float texA = q.uv[0][axis];
    const float texB = q.uv[2][axis];
    // The texture is cut in the same proportion as the shape: a quad from 0 to 10 with texture 0.2
    // to 0.6, clipped at 5, ends at texture 0.4.
    const float texNewA = Mathf::LerpUnclamped(texA, texB, (newA - a) / (b - a));
    const float texNewB = Mathf::LerpUnclamped(texA, texB, (newB - a) / (b - a));
    for (int i = 0; i < 4; ++i) {
        // Exact comparison works because Box gives corners on the same side the same float. It has
        // to be read before the position is overwritten.
        const bool atStart = q.p[i][axis] == a;
        q.p[i][axis] = atStart ? newA : newB;
        q.uv[i][axis] = atStart ? texNewA : texNewB;
    }
    return true;
}

}  // namespace

namespace ImageGeometry {

void Simple(const Rect& r, const UvRect& uv, QuadList& out) {
    out.Add(Box(r.XMin(), r.YMin(), r.XMax(), r.YMax(), uv, 0, 0, 1, 1));
}

void Sliced(const Rect& r, const UvRect& uv, int spriteWidth, int spriteHeight, const SpriteBorder& border,
            float borderScale, QuadList& out) {
    float left = border.left * borderScale, right = border.right * borderScale;
    float bottom = border.bottom * borderScale, top = border.top * borderScale;
    // Borders wider than the rect shrink together so the corners still meet.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a rect 20 wide are halved to 15 and 5, keeping their proportion.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    const float w = static_cast<float>(std::max(1, spriteWidth));
    const float h = static_cast<float>(std::max(1, spriteHeight));
    // Texture cuts use the sprite's own border pixels, not the scaled ones, so a shrunken corner
    // still shows its whole picture.
    const float ss[4] = {0, border.left / w, 1 - border.right / w, 1};
    const float ts[4] = {0, border.bottom / h, 1 - border.top / h, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero border or a fully squeezed centre leaves an empty column or row, which adds
            // no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.Add(Box(xs[i], ys[j], xs[i + 1], ys[j + 1], uv, ss[i], ts[j], ss[i + 1], ts[j + 1]));
        }
    }
}

void ClipLinear(QuadList& quads, const Rect& r, FillMethod method, FillOrigin origin, float amount) {
    amount = Mathf::Clamp01(amount);
    const int axis = method == FillMethod::Vertical ? 1 : 0;
    const float lo = axis == 0 ? r.XMin() : r.YMin();
    const float size = axis == 0 ? r.width : r.height;
    const bool fromEnd = origin == FillOrigin::Right || origin == FillOrigin::Top;
    // A quarter fill from the right of a rect spanning 0 to 200 keeps 150 to 200.
    const float clipLo = fromEnd ? lo + size * (1 - amount) : lo;
    const float clipHi = fromEnd ? lo + size : lo + size * amount;
    size_t kept = 0;
    for (size_t i = 0; i < quads.count; ++i) {
        UiQuad q = quads.quads[i];
        // Survivors are packed to the front in place; kept never passes i, so no unread quad is
        // overwritten.
        if (amount > 0 && ClipBox(q, axis, clipLo, clipHi)) quads.quads[kept++] = q;
    }
    quads.count = kept;
}

void Radial(const Rect& r, const UvRect& uv, FillOrigin origin, bool clockwise, float amount, QuadList& out) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return;
    // Directions in the unit square [-1, 1]^2: the middle of each edge.
    auto edgeMiddle = [](int k) -> Vector2 {
        // C++ remainders can be negative: a clockwise sweep from the right reaches k = -3, which
        // this turns into 1, the top.
        switch (((k % 4) + 4) % 4) {
            case 0: return {1, 0};   // right
            case 1: return {0, 1};   // top
            case 2: return {-1, 0};  // left
            default: return {0, -1}; // bottom
        }
    };
    int start = 3;
    switch (origin) {
        case FillOrigin::Right: start = 0; break;
        case FillOrigin::Top: start = 1; break;
        case FillOrigin::Left: start = 2; break;
        case FillOrigin::Bottom: start = 3; break;
    }
    // Edge numbers rise anticlockwise, so a clockwise sweep counts down.
    const int step = clockwise ? -1 : 1;
    auto toLocal = [&](Vector2 n) {
        const float s = (n.x + 1) * 0.5f, t = (n.y + 1) * 0.5f;
        return std::pair(Vector2(r.x + r.width * s, r.y + r.height * t), Vector2(uv.U(s), uv.V(t)));
    };
    auto setCorner = [&](UiQuad& q, int i, Vector2 n) {
        const auto [p, tex] = toLocal(n);
        q.p[i] = p;
        q.uv[i] = tex;
    };
    // The amount in quarters: 0.6 gives 2.4, so two full quads and a third covering 0.4 of its
    // quarter.
    float left = amount * 4;
    for (int quarter = 0; quarter < 4 && left > 0; ++quarter) {
        const float f = std::min(1.0f, left);
        left -= f;
        const Vector2 m0 = edgeMiddle(start + step * quarter);
        const Vector2 m1 = edgeMiddle(start + step * (quarter + 1));
        // The sum of two neighbouring edge middles is the corner between them: right (1, 0) plus
        // top (0, 1) is (1, 1).
        const Vector2 corner = m0 + m1;
        const float angle = f * 90.0f * Mathf::Deg2Rad;
        UiQuad q;
        setCorner(q, 0, {0, 0});
        setCorner(q, 1, m0);
        if (f >= 1) {
            setCorner(q, 2, corner);
            setCorner(q, 3, m1);
        } else if (angle <= Mathf::PI / 4) {
            // Up to 45 degrees the sweep ends on the first edge, before the corner. A third of a
            // quarter is 30 degrees and stops 0.577 of the way there; corners 2 and 3 coincide,
            // making the quad a triangle.
            const Vector2 end = m0 + m1 * std::tan(angle);
            setCorner(q, 2, end);
            setCorner(q, 3, end);
        } else {
            setCorner(q, 2, corner);
            // Past the corner the sweep ends on the second edge, measured back from its middle. At
            // 60 degrees that is tan 30, or 0.577 from the middle, shrinking to 0 as the quarter
            // fills.
            setCorner(q, 3, m1 + m0 * std::tan(Mathf::PI / 2 - angle));
        }
        out.Add(q);
    }
}

Rect PreserveAspect(const Rect& r, float spriteWidth, float spriteHeight) {
    // Without a usable aspect or area the rect is returned unchanged, which also avoids dividing
    // by zero.
    if (spriteWidth <= 0 || spriteHeight <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = spriteWidth / spriteHeight;
    float w = r.width, h = r.height;
    // A square sprite in a 200 by 100 rect is limited by height: it becomes 100 by 100, moved 50
    // in from the left.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

}  // namespace ImageGeometry
