// race/RaceHooks.h — what the racer bodies and the speed boosters ask of the controllers that
// show the race: the race camera and the world effects. Each of those subscribes when it is
// created and lets go when it goes; with nobody there a request does nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class RaceHooks {
public:
    // The camera's speed surge: multiplier 1 for a booster, 0.9 for a water ramp
    // (the camera's ActivateSpeedBoosterEffect).
    static Event<float>& SpeedBoosterEffect();
    // Spray where two racers meet, world position and rotation (the effects'
    // InstantiateHitParticles).
    static Event<Vector3, Quaternion>& HitParticles();
};
