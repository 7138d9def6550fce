// engine/core/Time.h — the frame clock: scaled and unscaled frame deltas, the fixed step and
// the time scale. Seconds throughout. Written by the loop, read by everything else.
#pragma once

class Time {
public:
    // Scaled seconds of the current frame; inside FixedUpdate and physics callbacks, the
    // fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Seconds of one physics step (1/60 by default; content/physics.json sets it).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // 0 stops fixed steps and scaled waits; per-frame work keeps running.
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start-up, at the start of this frame (or of this fixed step).
    static double TimeSinceStart();
    // Unscaled seconds since start-up, at the start of this frame.
    static double UnscaledTime();
    // Frames begun since start-up; the first frame is 1.
    static int FrameCount();
    // The most fixed-step time a frame may catch up on, so a slow frame cannot spiral.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static bool InFixedStep();
    // A debugger's single step: while the time scale is 0, the next frame advances scaled time
    // (and so the physics and scaled waits) by exactly one fixed step. Requests add up.
    static void RequestSingleStep();

private:
    friend class TimeControl;
};

// The loop's side of the clock.
class TimeControl {
public:
    // Starts a frame that lasted `unscaledSeconds` of real (or simulated) time.
    static void BeginFrame(double unscaledSeconds);
    // Number of fixed steps this frame owes, taken from the accumulator.
    static int TakeFixedSteps();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};
