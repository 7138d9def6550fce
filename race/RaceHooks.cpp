// race/RaceHooks.cpp — the hooks' storage.
#include "race/RaceHooks.h"

Event<float>& RaceHooks::SpeedBoosterEffect() {
    static Event<float> event;
    return event;
}
