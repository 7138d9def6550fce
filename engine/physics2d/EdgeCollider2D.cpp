// engine/physics2d/EdgeCollider2D.cpp — one two-sided Box2D edge per segment (Box2D's chains
// collide from one side only).
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsWorld2D.h"

#include <cmath>

// Filters the given points, stores what is left and rebuilds, upon which the base class asks
// AddShapes for one fixture per pair of neighbours.
void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    std::vector<Vector2> kept;
    kept.reserve(value.size());
    for (Vector2 p : value) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, not the last one given, so a run of tiny steps still
        // adds a point once it has moved far enough.
        if (!kept.empty() && ToB2Length((p - kept.back()).Magnitude()) <= b2_linearSlop) continue;
        kept.push_back(p);
    }
    points = std::move(kept);
    Rebuild();
}

void EdgeCollider2D::AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def,
                               std::vector<b2Fixture*>& out) const {
    if (points.size() < 2) {
        Log::Warning("EdgeCollider2D: '{}' needs at least two distinct points; it stays out of the world",
                     GetGameObject().Name());
        // Leaving out empty makes Build drop the static body it created.
        return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2EdgeShape edge;
        // The pose already contains the offset.
        edge.SetTwoSided(b2Mul(pose, ToB2(points[i])), b2Mul(pose, ToB2(points[i + 1])));
        def.shape = &edge;
        out.push_back(body.CreateFixture(&def));
    }
}
