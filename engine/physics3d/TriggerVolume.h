// engine/physics3d/TriggerVolume.h — a 3D volume that moves, turns and switches on and off
// with its object. Sphere volumes (on racers) enter box volumes (speed boosters); see
// Physics3D for when and to whom that is told. Sizes are world units: object scale does not
// apply.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <cstdint>

class TriggerVolume : public Component {
public:
    // In the object's frame: it turns with the object.
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value; }
    Vector3 WorldCenter() const;

protected:
    TriggerVolume() = default;

private:
    friend class Physics3D;

    Vector3 center;
    uint32_t slot = 0;  // index in the list of enabled volumes of its kind
};
