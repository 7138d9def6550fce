// engine/physics2d/CircleCollider2D.h — a circle on the 2D plane, centred on its object
// (plus the offset).
#pragma once

#include "engine/physics2d/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
    // World units, >= 0 (a negative radius counts as 0).
    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    void AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def, std::vector<b2Fixture*>& out) const override;

    float radius = 0.5f;
};
