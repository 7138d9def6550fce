// engine/physics2d/BoxCollider2D.cpp — one Box2D polygon of four corners.
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

namespace {
// Box2D polygons keep a skin of this thickness; a thinner box could not be solved.
constexpr float MinimumSide = 2 * b2_linearSlop;
}

void BoxCollider2D::SetSize(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
    size = value;
    Rebuild();
}

void BoxCollider2D::SetAngle(float degrees) {
    if (!std::isfinite(degrees)) return;
    angle = degrees;
    Rebuild();
}

void BoxCollider2D::AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def,
                              std::vector<b2Fixture*>& out) const {
    b2PolygonShape box;
    box.SetAsBox(std::max(ToB2Length(std::abs(size.x)), MinimumSide) * 0.5f,
                 std::max(ToB2Length(std::abs(size.y)), MinimumSide) * 0.5f,
                 pose.p, pose.q.GetAngle() + angle * Mathf::Deg2Rad);
    def.shape = &box;
    out.push_back(body.CreateFixture(&def));
}
