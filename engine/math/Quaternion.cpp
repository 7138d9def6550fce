// engine/math/Quaternion.cpp — construction, extraction and interpolation of rotations.
#include "engine/math/Quaternion.h"

#include <cmath>
#include <limits>

namespace {

// The rotation whose matrix has the given orthonormal columns (local x, y, z in world space).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Turn about a unit axis.
Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// Radians to degrees folded into [0, 360); never 360 itself and never -0.
float ToWrappedDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    return AboutUnitAxis(degrees, unit);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AboutUnitAxis(y, Vector3::Up()) * AboutUnitAxis(x, Vector3::Right()) * AboutUnitAxis(z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 right = Vector3::Cross(up.Normalized(), f).Normalized();
    if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any perpendicular axis. Prefer one in the
        // horizontal plane so that turning Forward onto Back is a turn about Up.
        Vector3 axis = Vector3::Cross(a, Vector3::Right()).Normalized();
        if (axis == Vector3::Zero()) axis = Vector3::Cross(a, Vector3::Up()).Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn from a to b, measured with atan2 so that small angles stay accurate.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const float s = Vector3(r.x, r.y, r.z).Magnitude();
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < std::numeric_limits<float>::min()) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = Negated(b);
        d = -d;
    }
    // Nearly the same rotation: the arc is a straight line to float precision.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-5f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // The rotation matrix entries that carry the angles, in double so that the angles
    // near the poles keep their precision. With M = Ry * Rx * Rz:
    // M12 = -sin x, M02 = sin y cos x, M22 = cos y cos x, M10 = cos x sin z, M11 = cos x cos z.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double m12 = 2.0 * (y * z - w * x);
    const double m02 = 2.0 * (x * z + w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double pitch = std::atan2(-m12, cosX);
    if (cosX > 1e-6) {
        return {ToWrappedDegrees(pitch), ToWrappedDegrees(std::atan2(m02, m22)), ToWrappedDegrees(std::atan2(m10, m11))};
    }
    // Looking straight up or down: y and z turn about the same world axis; keep it all in y.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m20 = 2.0 * (x * z - w * y);
    return {ToWrappedDegrees(pitch), ToWrappedDegrees(std::atan2(-m20, m00)), 0.0f};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const Vector3 v{q.x, q.y, q.z};
    const float s = v.Magnitude();
    degrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = s > 1e-7f ? v / s : Vector3::Right();
}

Vector3 Quaternion::Forward() const { return *this * Vector3::Forward(); }
Vector3 Quaternion::Up() const { return *this * Vector3::Up(); }
Vector3 Quaternion::Right() const { return *this * Vector3::Right(); }

bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }
