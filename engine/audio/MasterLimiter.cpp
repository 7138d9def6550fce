// engine/audio/MasterLimiter.cpp — peak limiter and soft clipper of the master bus.
#include "engine/audio/MasterLimiter.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace {

// Smooths one gain towards what the louder channel needs, then soft-clips each sample. The gain
// carries over between calls, so blocks must come in playing order.
constexpr float TimeConstant(float seconds) {
    // One-pole smoothing coefficient for the given time constant at the mixer rate.
    return 1.0f / (seconds * AudioClip::SampleRate + 1.0f);
}

constexpr float Attack = TimeConstant(0.0003f);
constexpr float Release = TimeConstant(0.15f);

float SoftClip(float x) {
    if (!std::isfinite(x)) return 0;
    const float a = std::fabs(x);
    if (a <= MasterLimiter::Knee) return x;
    constexpr float room = 1.0f - MasterLimiter::Knee;
    // Squeezes the excess over the knee into the remaining 0.1: an input of 1.0 gives about 0.976.
    // The cap below matters because tanh rounds to 1 for large inputs.
    const float y = MasterLimiter::Knee + room * std::tanh((a - MasterLimiter::Knee) / room);
    return std::copysign(std::min(y, 0.999f), x);
}

}  // namespace

void MasterLimiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // A peak of 1.78 asks for a gain of 0.5. A NaN peak fails the comparison and asks for 1,
        // so the gain stays finite.
        const float wanted = peak > Threshold ? Threshold / peak : 1.0f;
        gain += (wanted - gain) * (wanted < gain ? Attack : Release);
        l = SoftClip(l * gain);
        r = SoftClip(r * gain);
    }
}
