// engine/audio/AudioClip.h — a named piece of sound: float PCM at the mixer's rate, mono or stereo.
#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int SampleRate = 48000;  // every clip is stored at the mixer's rate

    // `samples` holds `channels` (1 or 2) values per frame, interleaved; values in [-1, 1].
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frames() const { return frames; }
    float Length() const { return static_cast<float>(frames) / SampleRate; }  // seconds
    const float* Data() const { return samples.data(); }
    const std::vector<float>& Samples() const { return samples; }

private:
    std::string name;
    int channels;
    int frames;
    std::vector<float> samples;
};

// Clips are shared: a source and the mixer's voices keep the clip alive while it plays.
using AudioClipRef = std::shared_ptr<const AudioClip>;
