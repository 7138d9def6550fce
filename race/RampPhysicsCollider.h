// race/RampPhysicsCollider.h — a water ramp's stand-in on the physics plane: a pooled box trigger
// tagged "WaterRamp" that racer bodies fly off when they leave it. Shown while handed out.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "race/IPoolable.h"

class BoxCollider2D;

class RampPhysicsCollider : public Component, public IPoolable {
public:
    // The ramp's tilt on the plane, kept for whoever draws or reads the area.
    void Initialize(const Quaternion& rampRotation) { rotation = rampRotation; }
    Quaternion Rotation() const { return rotation; }
    // The trigger on this object.
    BoxCollider2D* Collider() const;

    void OnInstantiated() override;
    void OnDestroyed() override;
    void OnPopulated() override {}

private:
    Quaternion rotation;
};
