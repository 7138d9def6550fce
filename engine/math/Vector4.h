// engine/math/Vector4.h — 4D vector of floats: homogeneous points and matrix columns.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorFormat.h"

#include <cassert>
#include <cmath>

// Holds four floats and treats w as a full fourth component in arithmetic, length, dot product and
// equality. Vectors built from a Vector3 carry their meaning in w, and the operators preserve it:
// point minus point gives w = 0, a direction, and point plus direction keeps w = 1. Nothing here
// divides by w, so a caller with a projected point must do that itself.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // A point is (v, 1), a direction (v, 0).
    constexpr explicit Vector4(const Vector3& v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    // Returns a reference, so a component can be assigned by index; the const overload returns a
    // copy.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; the zero vector when shorter than 0.00001.
    Vector4 Normalized() const {
        const float m = Magnitude();
        // The length includes w: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8). To
        // normalize only the spatial part, go through XYZ first.
        return m > 1e-5f ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return a * s; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Exact, component by component.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    // Includes the w product, so two points with w = 1 get 1 more than the dot product of their
    // positions.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // For two points with equal w the w terms cancel and this is the ordinary 3D distance.
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Two points with w = 1 blend to another with w = 1.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
};

template <>
struct fmt::formatter<Vector4> : FloatListFormatter<4> {
    template <class FormatContext>
    auto format(const Vector4& v, FormatContext& ctx) const {
        // The order here is the printed order, with w last.
        return Write({v.x, v.y, v.z, v.w}, ctx);
    }
};
