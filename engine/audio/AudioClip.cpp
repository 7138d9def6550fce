// engine/audio/AudioClip.cpp — clip storage.
#include "engine/audio/AudioClip.h"

#include <stdexcept>

AudioClip::AudioClip(std::string name_, int channels_, std::vector<float> samples_)
    : name(std::move(name_)), channels(channels_), frames(0), samples(std::move(samples_)) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
}
