// engine/physics2d/Collision2D.h — what a contact-start notification tells each of the two
// sides (Component::OnCollisionEnter2D). Valid for the length of the call.
#pragma once

#include "engine/math/Vector2.h"

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* Collider = nullptr;        // the other side's collider (never null)
    Rigidbody2D* Rigidbody = nullptr;      // the other side's body; null for a static collider
    Collider2D* OwnCollider = nullptr;     // the collider of the side receiving the call
    // The other body's velocity minus this one's, taken as the contact starts, before the
    // solver separates them (a static side counts as still).
    Vector2 RelativeVelocity;
    // Unit normal pointing from the other collider into this one: the way this side is pushed.
    Vector2 Normal;
    Vector2 Points[2];                     // world contact points, PointCount of them (1 or 2)
    int PointCount = 0;
};
