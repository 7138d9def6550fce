// engine/render/Bounds.h — an axis-aligned box by its centre and half extents (mesh and
// renderer bounds, culling). World units.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cmath>

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis, never negative

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds MinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    // Grows the box to take in the point.
    constexpr void Encapsulate(Vector3 point) { *this = MinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    constexpr void Encapsulate(const Bounds& other) {
        *this = MinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // The squared distance from the point to the nearest point of the box; 0 inside it.
    constexpr float SqrDistance(Vector3 p) const {
        return (Vector3::Min(Vector3::Max(p, Min()), Max()) - p).SqrMagnitude();
    }
    // Inside or on the faces.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }

    // The box around this box moved by an affine matrix (rotated boxes grow to stay axis-aligned).
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 e;
        for (int row = 0; row < 3; ++row) {
            e[row] = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y + std::fabs(m(row, 2)) * extents.z;
        }
        Bounds b;
        b.center = m.MultiplyPoint3x4(center);
        b.extents = e;
        return b;
    }
};
