// engine/audio/SynthEffects.cpp — echo and reverb used when clips are made.
#include "engine/audio/SynthEffects.h"

#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Adds a feedback echo and a room reverb to interleaved audio. The constructors size the delay
// lines for the synthesiser's sample rate; Process then reads its input and adds just the wet part
// to the output. Line positions and filter memories outlive a call, so a long signal can be fed
// block by block, in order, through one object. Tail tells the caller beforehand how long the
// ringing needs.
Echo::Echo(const SynthEcho& s, int channels_) : settings(s), channels(channels_) {
    const int frames = std::max(1, static_cast<int>(s.Delay * SampleRate));
    line.assign(static_cast<std::size_t>(frames * channels), 0.0f);
    damped.assign(static_cast<std::size_t>(channels), 0.0f);
}

// Counts the repeats until feedback has brought them down by 60 dB, plus the first one, capped at
// 4 seconds. Delay 0.25 with Feedback 0.3 gives 5.74 repeats, so 0.25 * 6.74 = 1.68 seconds.
double Echo::Tail(const SynthEcho& s) {
    if (s.Mix <= 0) return 0;
    const float feedback = std::clamp(s.Feedback, 0.0f, 0.95f);
    const double repeats = feedback > 0.01f ? std::log(0.001) / std::log(feedback) : 1.0;
    return std::min(s.Delay * (repeats + 1), 4.0);
}

void Echo::Process(const float* in, float* out, int frames) {
    const float feedback = std::clamp(settings.Feedback, 0.0f, 0.95f);
    const float damp = std::clamp(settings.Damp, 0.0f, 0.95f);
    const int length = static_cast<int>(line.size()) / channels;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            float& slot = line[static_cast<std::size_t>(position * channels + c)];
            const float delayed = slot;
            float& d = damped[static_cast<std::size_t>(c)];
            // One-pole low-pass: a higher Damp keeps more of the previous value, so treble fades
            // faster with each trip round the loop.
            d = delayed + (d - delayed) * damp;
            const int at = i * channels + c;
            // The input is read before out[at] changes, which lets both point to the same buffer.
            slot = in[at] + d * feedback;
            out[at] += d * settings.Mix;
        }
        if (++position == length) position = 0;
    }
}

namespace {

constexpr int CombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int AllPassLengths[4] = {556, 441, 341, 225};
constexpr int StereoOffset = 23;

// Takes lengths in samples at 44.1 kHz and keeps their delay time: 1116 becomes 1214 at 48 kHz.
int Scaled(int length) { return static_cast<int>(length * SampleRate / 44100.0f); }

}  // namespace

// Size moves the comb feedback from 0.7 to 0.98, below 1 so that the ringing dies away. The filter
// arrays have two sides, so channels must be 1 or 2.
Reverb::Reverb(const SynthReverb& s, int channels_)
    : settings(s),
      channels(channels_),
      feedback(0.7f + 0.28f * std::clamp(s.Size, 0.0f, 1.0f)),
      damp(0.4f * std::clamp(s.Damp, 0.0f, 1.0f)) {
    for (int side = 0; side < channels; ++side) {
        for (int length : CombLengths) combs[side].push_back({std::vector<float>(Scaled(length + side * StereoOffset), 0.0f)});
        for (int length : AllPassLengths)
            allPasses[side].push_back({std::vector<float>(Scaled(length + side * StereoOffset), 0.0f)});
    }
}

double Reverb::Tail(const SynthReverb& s) { return s.Mix > 0 ? 0.5 + 3.0 * std::clamp(s.Size, 0.0f, 1.0f) : 0; }

void Reverb::Process(const float* send, float* out, int frames) {
    // Filter by filter over the whole buffer rather than sample by sample: each comb's loop
    // then runs alone through its own line, which is several times faster.
    constexpr float inputGain = 0.015f;
    std::vector<float> input(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += send[i * channels + c];
        // Both sides are fed the same average of the channels; their different line lengths alone
        // make the width.
        input[static_cast<std::size_t>(i)] = sum * inputGain / static_cast<float>(channels);
    }
    std::vector<float> wet(static_cast<std::size_t>(frames));
    for (int side = 0; side < channels; ++side) {
        std::fill(wet.begin(), wet.end(), 0.0f);
        float* w = wet.data();
        const float* in = input.data();
        for (Comb& comb : combs[side]) {
            float* line = comb.line.data();
            const int length = static_cast<int>(comb.line.size());
            int position = comb.position;
            float store = comb.store;
            for (int i = 0; i < frames; ++i) {
                const float y = line[position];
                store = y * (1 - damp) + store * damp;
                line[position] = in[i] + store * feedback;
                if (++position == length) position = 0;
                w[i] += y;
            }
            // Stored back so that the next block carries on where this one stopped.
            comb.position = position;
            comb.store = store;
        }
        for (AllPass& pass : allPasses[side]) {
            float* line = pass.line.data();
            const int length = static_cast<int>(pass.line.size());
            int position = pass.position;
            for (int i = 0; i < frames; ++i) {
                const float buffered = line[position];
                // The line must take w[i] before the next statement replaces it with this filter's
                // output.
                line[position] = w[i] + buffered * 0.5f;
                w[i] = buffered - w[i];
                if (++position == length) position = 0;
            }
            pass.position = position;
        }
        for (int i = 0; i < frames; ++i) out[i * channels + side] += wet[static_cast<std::size_t>(i)] * settings.Mix;
    }
}

}  // namespace synth
