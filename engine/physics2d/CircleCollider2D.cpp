// engine/physics2d/CircleCollider2D.cpp — one Box2D circle.
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

// Stores a finite radius, rebuilds the collider, and supplies the single circle fixture the base
// class asks for during that build.
void CircleCollider2D::SetRadius(float value) {
    if (!std::isfinite(value)) return;
    radius = value;
    Rebuild();
}

void CircleCollider2D::AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def,
                                 std::vector<b2Fixture*>& out) const {
    b2CircleShape circle;
    circle.m_p = pose.p;
    // Clamped only here, so Radius() still returns a negative value as set.
    circle.m_radius = ToB2Length(std::max(radius, 0.0f));
    def.shape = &circle;
    out.push_back(body.CreateFixture(&def));
}
