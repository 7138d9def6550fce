// tests/support/StoreAndClockReset.h — at the end of its scope the preferences store is closed and
// the clock reads the system time again, whatever the test did to them.
#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"

struct StoreAndClockReset {
    StoreAndClockReset() = default;
    StoreAndClockReset(const StoreAndClockReset&) = delete;
    StoreAndClockReset& operator=(const StoreAndClockReset&) = delete;
    ~StoreAndClockReset() {
        Preferences::Close();
        Clock::UseSystemTime();
    }
};
