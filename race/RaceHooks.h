// race/RaceHooks.h — what the racer bodies and the speed boosters ask of the race camera and the
// physics plane: each subscribes when it is created and lets go when it goes; with nobody there
// a request does nothing.
#pragma once

#include "engine/core/Event.h"

class Movement;

class RaceHooks {
public:
    // The camera's speed surge: multiplier 1 for a booster, 0.9 for a water ramp
    // (the camera's ActivateSpeedBoosterEffect).
    static Event<float>& SpeedBoosterEffect();
    // A racer ran over a speed booster: the physics plane boosts its body.
    static Event<Movement&>& SpeedBoostEntered();
};
