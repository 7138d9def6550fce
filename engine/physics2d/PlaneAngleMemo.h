// engine/physics2d/PlaneAngleMemo.h — a body's turn on the plane, worked out again only when its
// rotation changed: every step reads the angle of every body and static collider, and most of
// them have not turned since the step before.
#pragma once

#include "engine/math/Quaternion.h"

class PlaneAngleMemo {
public:
    // PlaneAngle(rotation), kept with the rotation's exact bits.
    float Of(const Quaternion& rotation);

private:
    Quaternion rotation;
    float angle = 0;
    bool isSet = false;
};
