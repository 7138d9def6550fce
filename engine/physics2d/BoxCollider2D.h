// engine/physics2d/BoxCollider2D.h — a rectangle on the 2D plane, centred on its object (plus
// the offset) and turned with it, plus its own angle.
#pragma once

#include "engine/physics2d/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    // Width and height in world units; each side is at least 0.01 (the solver's skin).
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    // Degrees counter-clockwise, about the box's centre, on top of its object's rotation.
    float Angle() const { return angle; }
    void SetAngle(float degrees);

private:
    void AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def, std::vector<b2Fixture*>& out) const override;

    Vector2 size = Vector2::One();
    float angle = 0;
};
