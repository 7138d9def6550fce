// race/RaceHooks.cpp — the hooks' storage.
#include "race/RaceHooks.h"

// Each event is a function-local static, created on first use and shared by all callers.
Event<float>& RaceHooks::SpeedBoosterEffect() {
    static Event<float> event;
    return event;
}

Event<Movement&>& RaceHooks::SpeedBoostEntered() {
    static Event<Movement&> event;
    return event;
}
