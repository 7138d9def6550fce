// Small clips and measurements shared by the audio tests.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace audiotest {

// A mono sine of `seconds` at `frequency` and `amplitude`.
inline AudioClipRef Sine(const std::string& name, float seconds, float frequency = 440, float amplitude = 0.25f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::SampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / AudioClip::SampleRate));
    return std::make_shared<AudioClip>(name, 1, std::move(s));
}

// Mixes `seconds` of audio in device-sized blocks and returns the stereo samples.
inline std::vector<float> Mix(AudioMixer& mixer, float seconds) {
    const int frames = static_cast<int>(seconds * AudioMixer::SampleRate);
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += 512) mixer.Render(out.data() + at * 2, std::min(512, frames - at));
    return out;
}

inline float Rms(const std::vector<float>& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return s.size() > from ? static_cast<float>(std::sqrt(sum / double(s.size() - from))) : 0.0f;
}

inline float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Upward zero crossings of the left channel: twice the frequency for a steady tone.
inline int Crossings(const std::vector<float>& stereo) {
    int n = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) n += stereo[i - 2] < 0 && stereo[i] >= 0;
    return n;
}

}  // namespace audiotest
