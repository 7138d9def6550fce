// engine/math/Quaternion.h — rotations as unit quaternions in the game's left-handed space
// (x right, y up, z forward). Angles are degrees. A positive turn about +y turns +z toward
// +x, about +x turns +y toward +z, about +z turns +x toward +y. a * b applies b first.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/VectorFormat.h"

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Turn by degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, applied z first, then x, then y:
    // AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Maps local +z onto forward and local +y as near as possible onto up. A zero forward
    // gives the identity (silently: callers often pass a direction that has just vanished).
    // When up is zero or parallel to forward, the result is the shortest turn of +z onto
    // forward, so +z still lands on forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest turn taking direction from onto direction to; identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees (0..180) of the turn between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q);
    // Spherical interpolation along the shorter arc; Slerp clamps t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component lerp along the shorter arc, t clamped to 0..1 (cheaper than Slerp).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegrees, never past to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // Unit length; identity when the quaternion is (nearly) zero.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    // Near straight up or down (x at 90 or 270) the z turn is folded into y and z is 0.
    Vector3 EulerAngles() const;
    // Angle in degrees (0..360) and unit axis; the axis is Right for the identity.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Where the rotation takes the local axes.
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    // Hamilton product: (a * b) * v == a * (b * v).
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Rotates v (the quaternion is taken to be unit length).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // The same rotation, approximately: |dot| > 1 - 1e-6 (q and -q are equal).
    friend bool operator==(Quaternion a, Quaternion b);
};

template <>
struct fmt::formatter<Quaternion> : FloatListFormatter<4> {
    template <class FormatContext>
    auto format(const Quaternion& q, FormatContext& ctx) const {
        return Write({q.x, q.y, q.z, q.w}, ctx);
    }
};
