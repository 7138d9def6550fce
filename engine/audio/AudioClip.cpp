// engine/audio/AudioClip.cpp — clip storage.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Converts float samples to 16-bit PCM when a clip is built and back when asked, scaling by 32767
// both ways. The float constructor quantises and delegates to the PCM one, which checks the
// channel count and settles the frame count.
std::vector<std::int16_t> Quantised(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        // Clamped before the cast because 1.5 would scale to 49151, beyond 16 bits; 0.5 becomes
        // 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    });
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string name_, int channels_, const std::vector<float>& samples)
    : AudioClip(std::move(name_), channels_, Quantised(samples)) {}

AudioClip::AudioClip(std::string name_, int channels_, std::vector<std::int16_t> pcm_)
    : name(std::move(name_)), channels(channels_), frames(0), pcm(std::move(pcm_)) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    frames = static_cast<int>(pcm.size() / static_cast<size_t>(channels));
    // Drops an incomplete last frame: 5 stereo values make 2 frames and keep 4 values.
    pcm.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
}

std::vector<float> AudioClip::Samples() const {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t v) { return v * Unit; });
    return samples;
}
