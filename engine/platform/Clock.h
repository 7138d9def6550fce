// engine/platform/Clock.h — the device's local date and time. A simulated run (and a test) can hold
// "now" at a moment of its choosing and move it on by hand, so that day-based rules (task draws,
// the once-a-day iron tube, cool-downs, countdowns) pass days in seconds and replay exactly.
#pragma once

#include "engine/platform/DateTime.h"

class Clock {
public:
    // The local wall-clock time (kind Local), or the held time.
    static DateTime Now();
    // Midnight at the start of the day after Now().
    static DateTime NextMidnight() { return Now().NextMidnight(); }

    // Holds Now() at the given time until Advance moves it, UseSystemTime() or the next call.
    static void SetNow(DateTime now);
    static void SetNowForTesting(DateTime now) { SetNow(now); }
    // Moves a held time forward by `span` (not below 0); on the real clock it does nothing and
    // returns false.
    static bool Advance(TimeSpan span);
    static bool IsHeld();
    static void UseSystemTime();
};
