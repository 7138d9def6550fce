// racers/SteeringKeys.h — the controls that steer like a finger on a desktop: the arrow keys and
// A/D, a gamepad's left stick and its d-pad, read together as one tilt.
#pragma once

class SteeringKeys {
public:
    // -1 (all the way left) to +1 (all the way right); 0 when nothing is held.
    static float Tilt();
};
