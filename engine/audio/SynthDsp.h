// engine/audio/SynthDsp.h — the synthesiser's building blocks: sine table, band-limited edges, noise, biquad.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

constexpr float SampleRate = 48000.0f;

// sin(2π·phase) for a phase in cycles, from a table with linear interpolation.
class SineTable {
public:
    static constexpr int Size = 4096;
    SineTable() {
        for (int i = 0; i <= Size; ++i) table[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / Size));
    }
    float operator()(float phase) const {
        // Truncation stands in for floor, which is a slow library call on baseline x86-64.
        int whole = static_cast<int>(phase);
        if (phase < static_cast<float>(whole)) --whole;
        const float p = (phase - static_cast<float>(whole)) * Size;
        const int i = std::min(static_cast<int>(p), Size - 1);
        const float f = p - static_cast<float>(i);
        return table[i] + (table[i + 1] - table[i]) * f;
    }

    // The same for a phase already within [0, 1).
    float Unit(float phase) const {
        const float p = phase * Size;
        const int i = std::min(static_cast<int>(p), Size - 1);
        const float f = p - static_cast<float>(i);
        return table[i] + (table[i + 1] - table[i]) * f;
    }

private:
    std::array<float, Size + 1> table{};
};

inline const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// The polynomial band-limited step: subtracted at a waveform's jumps, it keeps saws and
// pulses from aliasing into a harsh fizz. t is the phase, dt the phase step per sample.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

// xorshift32: fast, and the same seed gives the same clip on every start.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float White() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
    float Unit() { return 0.5f * (White() + 1.0f); }  // 0..1
    // Pink (-3 dB per octave), after Paul Kellet's filter; unit-ish level.
    float Pink() {
        const float w = White();
        b0 = 0.99886f * b0 + w * 0.0555179f;
        b1 = 0.99332f * b1 + w * 0.0750759f;
        b2 = 0.96900f * b2 + w * 0.1538520f;
        b3 = 0.86650f * b3 + w * 0.3104856f;
        b4 = 0.55000f * b4 + w * 0.5329522f;
        b5 = -0.7616f * b5 - w * 0.0168980f;
        const float pink = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f;
        b6 = w * 0.115926f;
        return pink * 0.18f;
    }

private:
    std::uint32_t state;
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
};

// Biquad filter (direct form I), coefficients after Robert Bristow-Johnson's cookbook.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    void Set(Kind kind, float cutoff, float q) {
        cutoff = std::clamp(cutoff, 20.0f, 0.45f * SampleRate);
        q = std::max(q, 0.1f);
        const float w = 2.0f * std::numbers::pi_v<float> * cutoff / SampleRate;
        const float cw = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * q);
        float n0, n1, n2;
        switch (kind) {
            case Kind::LowPass: n0 = (1 - cw) / 2; n1 = 1 - cw; n2 = n0; break;
            case Kind::HighPass: n0 = (1 + cw) / 2; n1 = -(1 + cw); n2 = n0; break;
            default: n0 = alpha; n1 = 0; n2 = -alpha; break;  // 0 dB at the centre
        }
        const float a0 = 1 + alpha;
        b0 = n0 / a0; b1 = n1 / a0; b2 = n2 / a0;
        a1 = -2 * cw / a0; a2 = (1 - alpha) / a0;
    }
    float Process(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x;
        y2 = y1; y1 = y;
        return y;
    }

private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// tanh, close enough for saturation and much cheaper.
inline float SoftSaturate(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

inline float Semitones(float s) { return std::exp2(s / 12.0f); }

}  // namespace synth

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace synth {

// Decaying tails (reverb, filters) would otherwise sink into denormal numbers, which are very
// slow on most CPUs; flushing them to zero is inaudible. Scoped to the rendering thread.
class DenormalsOff {
public:
#if defined(__SSE__)
    DenormalsOff() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040); }
    ~DenormalsOff() { _mm_setcsr(saved); }

private:
    unsigned saved;
#else
    // WebAssembly's floats are fast with denormals; a user-declared constructor keeps the scoped
    // object from reading as unused.
    DenormalsOff() {}
#endif
};

}  // namespace synth
