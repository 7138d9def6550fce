// engine/physics3d/BoxTriggerVolume.h — a box volume, oriented with its object, that sphere
// volumes enter.
#pragma once

#include "engine/physics3d/TriggerVolume.h"

class BoxTriggerVolume : public TriggerVolume {
public:
    // Full width, height and depth along the object's axes; negative sides count as positive.
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { size = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 size = Vector3::One();
};
