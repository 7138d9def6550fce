// engine/platform/Clock.h — the device's local date and time; tests can fix "now" so that
// day-based rules (task draws, the once-a-day iron tube, countdowns) can be checked.
#pragma once

#include "engine/platform/DateTime.h"

class Clock {
public:
    // The local wall-clock time (kind Local), or the time fixed for testing.
    static DateTime Now();
    // Midnight at the start of the day after Now().
    static DateTime NextMidnight() { return Now().NextMidnight(); }

    // Fixes Now() at the given time until UseSystemTime() or the next call.
    static void SetNowForTesting(DateTime now);
    static void UseSystemTime();
};
