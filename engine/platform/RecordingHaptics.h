// engine/platform/RecordingHaptics.h — a haptics device that remembers what it was asked to play,
// for tests of code that gives feedback.
#pragma once

#include "engine/platform/Haptics.h"

#include <vector>

class RecordingHaptics : public Haptics {
public:
    bool Supported = true;
    std::vector<HapticKind> Played;  // pulses played while supported, in order

    bool IsSupported() override { return Supported; }
    void Play(HapticKind kind) override {
        if (Supported) Played.push_back(kind);
    }
};
