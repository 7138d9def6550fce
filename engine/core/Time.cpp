// engine/core/Time.cpp — the clock state and the fixed-step accumulator.
#include "engine/core/Time.h"

#include <algorithm>

namespace {

struct TimeState {
    double unscaledDelta = 0;
    double scaledDelta = 0;
    double fixedDelta = 1.0 / 60.0;
    double timeScale = 1;
    double scaledTime = 0;
    double unscaledTime = 0;
    double fixedTime = 0;        // scaled time at the current fixed step
    double accumulator = 0;
    double maximumDelta = 1.0 / 3.0;
    int frameCount = 0;
    int singleSteps = 0;  // requested while stopped, one taken per frame
    bool inFixedStep = false;
};

TimeState& T() {
    static TimeState state;
    return state;
}

// Fixed steps forgive rounding, so that at 60 frames a second every frame gets one step.
constexpr double stepSlack = 1e-7;

}  // namespace

float Time::DeltaTime() {
    return static_cast<float>(T().inFixedStep ? T().fixedDelta : T().scaledDelta);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(T().unscaledDelta); }
float Time::FixedDeltaTime() { return static_cast<float>(T().fixedDelta); }
void Time::SetFixedDeltaTime(float seconds) { T().fixedDelta = std::max(seconds, 0.0001f); }
float Time::TimeScale() { return static_cast<float>(T().timeScale); }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(scale, 0.0f); }
double Time::TimeSinceStart() { return T().inFixedStep ? T().fixedTime : T().scaledTime; }
double Time::UnscaledTime() { return T().unscaledTime; }
int Time::FrameCount() { return T().frameCount; }
float Time::MaximumDeltaTime() { return static_cast<float>(T().maximumDelta); }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDelta = std::max<double>(seconds, T().fixedDelta); }
bool Time::InFixedStep() { return T().inFixedStep; }
void Time::RequestSingleStep() { ++T().singleSteps; }

void TimeControl::BeginFrame(double unscaledSeconds) {
    TimeState& t = T();
    ++t.frameCount;
    t.unscaledDelta = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    // A long stall (a debugger, a dragged window) counts as at most the maximum delta.
    t.scaledDelta = std::min(unscaledSeconds, t.maximumDelta) * t.timeScale;
    if (t.singleSteps > 0 && t.timeScale == 0) {
        t.scaledDelta = t.fixedDelta;
        --t.singleSteps;
    } else if (t.timeScale > 0) {
        t.singleSteps = 0;  // a running clock has nothing to step
    }
    t.scaledTime += t.scaledDelta;
    t.accumulator += t.scaledDelta;
}

int TimeControl::TakeFixedSteps() {
    TimeState& t = T();
    int steps = 0;
    while (t.accumulator + stepSlack >= t.fixedDelta) {
        t.accumulator -= t.fixedDelta;
        ++steps;
    }
    if (t.accumulator < 0) t.accumulator = 0;
    return steps;
}

void TimeControl::BeginFixedStep() {
    T().inFixedStep = true;
    T().fixedTime += T().fixedDelta;
}

void TimeControl::EndFixedStep() { T().inFixedStep = false; }

void TimeControl::Reset() { T() = TimeState(); }
