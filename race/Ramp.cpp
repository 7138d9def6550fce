// race/Ramp.cpp — the ramp's tilt on the plane.
#include "race/Ramp.h"

#include "engine/math/Mathf.h"

Quaternion Ramp::RotationFor(float horizontal) {
    return Quaternion::AngleAxis(Mathf::Lerp(-90, 90, Mathf::InverseLerp(-1, 1, horizontal)), Vector3::Forward());
}
