// engine/math/Plane.h — an infinite plane: the points p with Dot(normal, p) + distance = 0.
// The normal is unit length; the side it points to is the positive side.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0;

    constexpr Plane() = default;
    // normal is normalised; distance is the signed offset of the origin along -normal.
    Plane(Vector3 normal, float distance) : normal(normal.Normalized()), distance(distance) {}
    // The plane with this normal through point.
    Plane(Vector3 normal, Vector3 point)
        : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point)) {}
    // The plane through three points, normal = normalised Cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    // Signed distance: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the positive side (strictly).
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    // Turns the plane around: same points, opposite normal.
    constexpr void Flip() {
        normal = -normal;
        distance = -distance;
    }
    constexpr Plane Flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }

    // Where the ray meets the plane. enter is the distance along the ray (negative when the
    // plane lies behind the origin, 0 when the ray runs parallel); true only for a hit ahead.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0.0f;
    }
};
