// race/RaceHooks.cpp — the hooks' storage.
#include "race/RaceHooks.h"

Event<float>& RaceHooks::SpeedBoosterEffect() {
    static Event<float> event;
    return event;
}

Event<Vector3, Quaternion>& RaceHooks::HitParticles() {
    static Event<Vector3, Quaternion> event;
    return event;
}
