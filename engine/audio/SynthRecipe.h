// engine/audio/SynthRecipe.h — recipes the synthesiser turns into clips: patches, notes, sounds, music loops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class SynthWave { Sine, Triangle, Saw, Pulse, Noise, PinkNoise };
enum class SynthFilterType { LowPass, HighPass, BandPass };

// Decay and release are the seconds a level takes to fall by 60 dB.
struct SynthEnvelope {
    float Attack = 0.005f;
    float Decay = 0.2f;
    float Sustain = 1;
    float Release = 0.1f;
};

// A biquad whose cutoff (Hz) may glide to CutoffEnd over SweepTime seconds (0: the note's
// length), rise EnvOctaves above itself at the note's start and fall back with EnvDecay (time
// constant, seconds), and follow the note's pitch by KeyTrack (1: fully).
struct SynthFilter {
    SynthFilterType Type = SynthFilterType::LowPass;
    float Cutoff = 1000;
    float CutoffEnd = 0;
    float SweepTime = 0;
    float Q = 0.707f;
    float EnvOctaves = 0;
    float EnvDecay = 0.1f;
    float KeyTrack = 0;
};

// One band of a vowel: a band-pass in parallel with the others.
struct SynthFormant {
    float Frequency = 500;
    float Q = 5;
    float Gain = 1;
};

// How one note sounds.
struct SynthPatch {
    SynthWave Wave = SynthWave::Sine;
    float PulseWidth = 0.5f;
    std::vector<float> Harmonics;  // additive partials 1, 2, 3 ... (sine only); empty: a plain sine
    float FmRatio = 1;             // modulator frequency / note frequency
    float FmIndex = 0;             // modulation index (radians) at the start ...
    float FmIndexEnd = 0;          // ... falling towards this one ...
    float FmDecay = 0;             // ... with this time constant (seconds; 0: stays at FmIndex)
    int Unison = 1;
    float DetuneCents = 0;  // spread of the unison voices
    float Spread = 0;       // stereo width of the unison voices, 0..1
    float Noise = 0;        // white noise mixed into the oscillator, 0..1
    float DropSemitones = 0;  // pitch starts this far off and falls back with DropTime (time constant)
    float DropTime = 0.05f;
    float SweepSemitones = 0;  // pitch glides linearly this far over SweepTime seconds
    float SweepTime = 0.3f;
    float VibratoRate = 0;   // Hz
    float VibratoDepth = 0;  // semitones
    float VibratoDelay = 0;  // seconds before the vibrato fades in
    float Jitter = 0;        // random pitch wander, semitones (a voice's unsteadiness)
    SynthEnvelope Envelope;
    std::vector<SynthFilter> Filters;  // in series, after the formants and the drive
    std::vector<SynthFormant> Formants;
    float Drive = 0;  // soft saturation, 0..1
    float Gain = 1;
    float Pan = 0;  // -1 left .. 1 right
};
using SynthPatchRef = std::shared_ptr<const SynthPatch>;

struct SynthNote {
    SynthPatchRef Patch;
    double Start = 0;   // seconds
    double Length = 0;  // seconds the note is held; the release follows
    float Frequency = 440;
    float Velocity = 1;
    float Pan = 0;
    float Reverb = 0;  // share sent to the reverb
    float Echo = 0;    // share sent to the echo (music; a sound's echo takes the whole clip)
    std::uint32_t Seed = 1;
};

// A feedback delay; Mix 0 turns it off.
struct SynthEcho {
    float Delay = 0.25f;  // seconds
    float Feedback = 0.3f;
    float Mix = 0;
    float Damp = 0.3f;  // high-frequency loss per repeat, 0..1
};

// A small room; Mix 0 turns it off.
struct SynthReverb {
    float Size = 0.5f;  // 0..1
    float Damp = 0.5f;  // 0..1
    float Mix = 0;
};

struct SoundRecipe {
    std::vector<SynthNote> Notes;
    float Length = 0;  // seconds; 0: until the last note and the effects have died away
    bool Stereo = false;
    SynthEcho Echo;
    SynthReverb Reverb;
    float Peak = 0.9f;  // the clip is scaled so that its loudest sample has this level
};

// A music loop: its notes fall within Length seconds; what rings past the end is laid over the
// start, so the clip repeats without a seam.
struct MusicRecipe {
    std::vector<SynthNote> Notes;
    double Length = 0;
    SynthEcho Echo;
    SynthReverb Reverb;
    float Peak = 0.9f;
};
