// engine/audio/AudioClip.h — a named piece of sound: 16-bit PCM at the mixer's rate, mono or
// stereo. Sixteen bits hold the finished sounds with noise far below what a speaker plays, in
// half the memory of floats (the music loops are most of it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int SampleRate = 48000;  // every clip is stored at the mixer's rate
    static constexpr float Unit = 1.0f / 32767;  // one step of the stored values, as a float sample

    // `samples` holds `channels` (1 or 2) values per frame, interleaved; values in [-1, 1]
    // (others are clipped).
    AudioClip(std::string name, int channels, const std::vector<float>& samples);
    // As stored: PCM values, interleaved.
    AudioClip(std::string name, int channels, std::vector<std::int16_t> pcm);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frames() const { return frames; }
    float Length() const { return static_cast<float>(frames) / SampleRate; }  // seconds
    const std::int16_t* Data() const { return pcm.data(); }
    const std::vector<std::int16_t>& Pcm() const { return pcm; }
    // Value `index` of the interleaved samples, in [-1, 1].
    float Sample(std::size_t index) const { return pcm[index] * Unit; }
    // Every sample as a float, interleaved (for looking at a clip; the mixer reads Data()).
    std::vector<float> Samples() const;

private:
    std::string name;
    int channels;
    int frames;
    std::vector<std::int16_t> pcm;
};

// Clips are shared: a source and the mixer's voices keep the clip alive while it plays.
using AudioClipRef = std::shared_ptr<const AudioClip>;
