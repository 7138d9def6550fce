// engine/physics2d/EdgeCollider2D.h — an open chain of line segments on the 2D plane (a
// wall or a boundary), its points in its object's frame. Bodies meet it from either side.
#pragma once

#include "engine/physics2d/Collider2D.h"

#include <vector>

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points; }
    // Points closer than 0.005 to the one before are dropped; with fewer than two left the
    // edge stays out of the world, with a warning.
    void SetPoints(std::vector<Vector2> value);

private:
    void AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def, std::vector<b2Fixture*>& out) const override;

    std::vector<Vector2> points{Vector2(-0.5f, 0), Vector2(0.5f, 0)};
};
