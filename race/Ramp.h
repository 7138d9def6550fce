// race/Ramp.h — a water ramp standing on the slide at one path node and horizontal position. It
// is drawn here and decides where the ramp is; on the physics plane its trigger area
// (RampPhysicsCollider) launches the racers, placed there by the physics controller each race.
#pragma once

#include "race/SlideElement.h"

class Ramp : public SlideElement {
public:
    Ramp() : SlideElement(SlideElementKind::WaterRamp) {}

    // The authored node and horizontal position (-1 ... +1 in the sense of a racer's).
    void Configure(int nodeIndex, float horizontal) { SlideElement::Configure(SlideElementKind::WaterRamp, nodeIndex, horizontal); }

    int GetRampIndex() const { return ClosestNodeIndex(); }
    float GetRampHorizontal() const { return HorizontalPosition(); }
    // The ramp's tilt on the physics plane: about z by -90 degrees at h = -1, 0 on the centre
    // line, +90 at h = +1 (beyond the edges, the nearer edge's).
    Quaternion GetRampRotation() const { return RotationFor(HorizontalPosition()); }
    static Quaternion RotationFor(float horizontal);

    void SetRandomRampPositionAndHorizontal(bool overrideHorizontalOnly) { SetRandomPositionAndHorizontal(overrideHorizontalOnly); }
};
