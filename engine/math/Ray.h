// engine/math/Ray.h — a half-line from an origin along a unit direction (screen picks, casts).
#pragma once

#include "engine/math/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    // direction is normalised (a zero direction stays zero).
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    // The point distance world units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
