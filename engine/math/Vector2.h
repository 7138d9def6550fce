// engine/math/Vector2.h — 2D vector of floats (screen positions, the slide physics plane).
// Angles in degrees; counter-clockwise (+x toward +y) is positive.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/SmoothDamp.h"
#include "engine/math/VectorFormat.h"

#include <cassert>
#include <cmath>

// Holds a pair of floats and the arithmetic on it: operators work per component, and the static
// helpers take their vectors by value and return new ones. Length-based helpers build on
// SqrMagnitude and Magnitude, and both angle functions use the 2D cross product, whose sign gives
// the turning side. Vector3 is only declared here, which is enough for the converting
// constructor's reference parameter; Vector3.h is included at the very end, after Vector2 is
// complete, because it in turn uses Vector2 by value.
struct Vector3;

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z (defined in Vector3.h).
    constexpr explicit Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    // Returns a copy, while the non-const overload returns a reference that can be written
    // through. The index check is an assert, so it disappears when NDEBUG is defined, and 0 or 1
    // stays the caller's duty.
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Needs no square root, so prefer it for comparing lengths, against a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; the zero vector when shorter than 0.00001.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Exact, component by component.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Holding t to 0..1 keeps the result between a and b; LerpUnclamped extrapolates instead, so t
    // = 1.5 from (0, 0) to (2, 0) gives (3, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle between the directions, 0..180 degrees; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle from -> to, positive counter-clockwise, in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to);
    // Mirror of direction about the line with the given unit normal.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // Subtracts the part along the normal twice: once to reach the line, once more to cross
        // it. Direction (1, -1) with normal (0, 1) has dot -1 and becomes (1, 1). A normal that is
        // not unit length would scale that part wrongly.
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // The velocity is the caller's own variable, passed on by reference; keep one per smoothed
    // value between calls.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity) {
        return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
    }
};

inline Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    // The threshold avoids dividing by a length near zero. (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    return m > 1e-5f ? *this / m : Zero();
}

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float distance = d.Magnitude();
    // Returning target itself, not a computed point, lets repeated calls arrive exactly and never
    // overshoot. The zero test matters for a negative step, where the first test fails at distance
    // 0 and the division below would follow.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    // With distance 10 and a step of 3 this adds 0.3 of the way.
    return current + d * (maxDistanceDelta / distance);
}

inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    // Comparing squares spares the root for vectors already within the limit; maxLength must not
    // be negative, since squaring hides its sign. For (6, 8) and limit 5, 100 > 25, so the scale
    // is 5 / 10 and the result (3, 4).
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

inline float Vector2::Angle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // Cross and dot both grow with the product of the two lengths, so the inputs need no
    // normalizing. Taking |cross| keeps atan2 in its upper half, 0 to 180 degrees: (1, 0) and (0,
    // 2) give atan2(2, 0), which is 90.
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Positive when to lies counter-clockwise of from. Up to Right gives 0 * 0 - 1 * 1 = -1, so
    // the result is -90.
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
}

// Parsing of the format text is inherited; only the components are supplied here, so (1, 2.5)
// prints as "(1.00, 2.50)" by default.
template <>
struct fmt::formatter<Vector2> : FloatListFormatter<2> {
    template <class FormatContext>
    auto format(const Vector2& v, FormatContext& ctx) const {
        return Write({v.x, v.y}, ctx);
    }
};

// The conversion from Vector3 needs its definition.
#include "engine/math/Vector3.h"
