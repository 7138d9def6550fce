// tests/support/TestWindow.h — the one real window of a test process (Xvfb in the test script),
// opened on first use with the size the first caller asks for.
#pragma once

#include "engine/app/SdlBackend.h"

// The window lives until the process ends (each test case is its own process). Closing it tears
// down Mesa's context, which leaves a few small blocks behind whose stacks the leak checker
// cannot name once the driver is unloaded, so they would slip past the driver suppressions and
// fail the sanitizer run.
inline SdlBackend& TestWindow(int width = 540, int height = 960) {
    static SdlBackend* window = [&] {
        SdlWindowConfig config;
        config.width = width;
        config.height = height;
        config.vsync = false;
        return new SdlBackend(config);
    }();
    return *window;
}
