// engine/physics3d/SphereTriggerVolume.h — a ball volume (a racer's 3D body) that enters box
// volumes.
#pragma once

#include "engine/physics3d/TriggerVolume.h"

class SphereTriggerVolume : public TriggerVolume {
public:
    // World units; a negative radius counts as 0.
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float radius = 0.5f;
};
