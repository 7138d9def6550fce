// devtools/FrameHistory.h — the last seconds of frame times for the frame overlay, split into the
// loop's phases: physics (the fixed steps), update (Update, routines and LateUpdate), render
// (the 3D world), interface (the screens' pass) and tools (the developer tools' own pass), with
// the whole frame beside them. A fixed ring: recording allocates nothing.
#pragma once

#include <array>
#include <cstddef>

struct FrameSample {
    float physics = 0;  // milliseconds
    float update = 0;
    float render = 0;
    float interface = 0;
    float tools = 0;
    float frame = 0;    // from this frame's start to the next one's, waits and swap included
};

class FrameHistory {
public:
    static constexpr size_t Capacity = 240;  // four seconds at 60 frames a second

    // Adds the frame that just ended, as the loop and the passes timed it.
    static void RecordLastFrame();
    static void Add(const FrameSample& sample);
    static void Clear();

    static size_t Count();
    // 0 is the oldest kept sample, Count() - 1 the newest.
    static const FrameSample& At(size_t index);
    // Frames per second over the newest second of samples (0 without any).
    static float FramesPerSecond();
};
