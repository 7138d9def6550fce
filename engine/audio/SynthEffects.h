// engine/audio/SynthEffects.h — the synthesiser's echo and room reverb, on interleaved buffers.
#pragma once

#include "engine/audio/SynthRecipe.h"

#include <vector>

namespace synth {

// A feedback delay with a softening filter in the loop. Reads `in` and adds the repeats to
// `out`, which may be the same buffer.
class Echo {
public:
    Echo(const SynthEcho& settings, int channels);
    void Process(const float* in, float* out, int frames);

    static double Tail(const SynthEcho& settings);          // seconds until the repeats are inaudible

private:
    SynthEcho settings;
    int channels;
    std::vector<float> line;
    std::vector<float> damped;
    int position = 0;
};

// A small stereo room: eight damped combs into four all-passes per side, the sides' lengths a
// little apart for width. Reads a send buffer and adds the wet signal to the output buffer.
class Reverb {
public:
    Reverb(const SynthReverb& settings, int channels);
    void Process(const float* send, float* out, int frames);
    static double Tail(const SynthReverb& settings);

private:
    struct Comb {
        std::vector<float> line;
        int position = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        int position = 0;
    };
    SynthReverb settings;
    int channels;
    float feedback;
    float damp;
    std::vector<Comb> combs[2];
    std::vector<AllPass> allPasses[2];
};

}  // namespace synth
