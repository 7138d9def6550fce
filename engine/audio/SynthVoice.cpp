// engine/audio/SynthVoice.cpp — the per-sample synthesis of one voice.
#include "engine/audio/SynthVoice.h"

#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Renders one voice of a note into a mono buffer, sample by sample. NoteDuration sets the buffer's
// size, and the loop may end sooner once the envelope has faded. Every control block first works
// out pitch, FM index and filter cutoffs; each sample then runs from the oscillator through noise,
// formants, drive and filters to the envelope. The result depends on the arguments alone, so a
// note rendered twice for neighbouring stretches of a loop matches exactly.
constexpr int ControlBlock = 16;        // pitch, filter and modulation update every 16 samples
constexpr float Finished = 1e-4f;       // an envelope below -80 dB has ended
constexpr float MinimumAttack = 0.0005f;  // even a drum's edge is rounded, so it cannot click
// 60 dB is a factor of 1000 in amplitude. A 0.1 second fall spans 4800 samples, so each one
// multiplies the level by exp(-6.908 / 4800), about 0.99856.
const float Ln1000 = std::log(1000.0f);

// Per-sample factor that makes a level fall by 60 dB in `seconds`.
float FallFactor(float seconds) { return std::exp(-Ln1000 / (std::max(seconds, 0.001f) * SampleRate)); }

Biquad::Kind KindOf(SynthFilterType type) {
    switch (type) {
        case SynthFilterType::HighPass: return Biquad::Kind::HighPass;
        case SynthFilterType::BandPass: return Biquad::Kind::BandPass;
        default: return Biquad::Kind::LowPass;
    }
}

// Applies sweep, envelope and key tracking in turn, each as a factor on the cutoff. Cutoff must be
// above 0 when CutoffEnd is set, as the sweep divides by it. The result is not limited here;
// Biquad::Set does that.
float FilterCutoff(const SynthFilter& f, float t, float length, float noteFrequency) {
    float cutoff = f.Cutoff;
    if (f.CutoffEnd > 0) {
        const float sweep = f.SweepTime > 0 ? f.SweepTime : std::max(length, 0.001f);
        const float u = std::min(t / sweep, 1.0f);
        // Going from 200 to 800 Hz, the halfway point is 400 Hz, one octave from either end.
        cutoff = f.Cutoff * std::pow(f.CutoffEnd / f.Cutoff, u);  // even steps in pitch
    }
    if (f.EnvOctaves != 0) cutoff *= std::exp2(f.EnvOctaves * std::exp(-t / std::max(f.EnvDecay, 0.001f)));
    if (f.KeyTrack != 0) cutoff *= std::pow(noteFrequency / 261.63f, f.KeyTrack);
    return cutoff;
}

// Expects phase within [0, 1) and dt in cycles per sample. It keeps no state of its own; only the
// noise generator advances.
float Oscillator(const SynthPatch& p, float phase, float dt, float fmPhase, float fmIndex, Noise& noise) {
    const SineTable& sine = Sine();
    switch (p.Wave) {
        case SynthWave::Sine: {
            if (!p.Harmonics.empty()) {
                float s = 0, total = 0;
                for (std::size_t k = 0; k < p.Harmonics.size(); ++k) {
                    const float order = static_cast<float>(k + 1);
                    // Partials close to half the sample rate would alias, so they are left out: a
                    // 1000 Hz note keeps 21, since 22 / 48 is 0.458.
                    if (dt * order >= 0.45f) break;
                    s += p.Harmonics[k] * sine(phase * order);
                    total += std::fabs(p.Harmonics[k]);
                }
                return total > 0 ? s / total : 0;
            }
            if (fmIndex == 0) return sine.Unit(phase);
            // Dividing by 2π turns the index from radians into cycles. The sum can leave [0, 1),
            // so this needs the wrapping lookup rather than Unit.
            return sine(phase + fmIndex * sine.Unit(fmPhase) * (1.0f / (2.0f * std::numbers::pi_v<float>)));
        }
        case SynthWave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case SynthWave::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case SynthWave::Pulse: {
            const float w = std::clamp(p.PulseWidth, 0.05f, 0.95f);
            float s = phase < w ? 1.0f : -1.0f;
            s += PolyBlep(phase, dt);
            // Moves the falling edge to phase 0, where PolyBlep expects a jump: with w 0.25, phase
            // 0.2 becomes 0.95, just ahead of the edge.
            float shifted = phase - w;
            if (shifted < 0) shifted += 1.0f;
            s -= PolyBlep(shifted, dt);
            return s;
        }
        case SynthWave::Noise: return noise.White();
        case SynthWave::PinkNoise: return noise.Pink();
    }
    return 0;
}

}  // namespace

double NoteDuration(const SynthPatch& patch, double length) {
    const SynthEnvelope& e = patch.Envelope;
    const double release = 1.34 * std::max(e.Release, 0.001f);  // to -80 dB
    double end = std::max(length, 0.0) + release;
    if (e.Sustain <= 0) end = std::min(end, std::max(e.Attack, MinimumAttack) + 1.34 * std::max(e.Decay, 0.001f));
    return end + 0.002;
}

void RenderVoice(const SynthPatch& p, const SynthNote& note, float detuneSemitones, float phase,
                 std::uint32_t seed, std::vector<float>& out) {
    // SoundsWithin in Synthesiser.cpp computes the same frame count to choose the notes for a
    // stretch; keep the two in step, or tails could go missing.
    const int frames = static_cast<int>(NoteDuration(p, note.Length) * SampleRate) + 1;
    out.assign(static_cast<std::size_t>(frames), 0.0f);
    Noise noise(seed);
    // A separate generator for the pitch wander, so that turning Jitter on does not shift the
    // audible noise sequence.
    Noise wander(seed * 2654435761u + 1);

    std::vector<Biquad> filters(p.Filters.size());
    std::vector<Biquad> formants(p.Formants.size());
    for (std::size_t k = 0; k < formants.size(); ++k)
        formants[k].Set(Biquad::Kind::BandPass, p.Formants[k].Frequency, p.Formants[k].Q);

    const SynthEnvelope& e = p.Envelope;
    const int gateFrames = static_cast<int>(note.Length * SampleRate);
    const float attackStep = 1.0f / (std::max(e.Attack, MinimumAttack) * SampleRate);
    const float decayFactor = FallFactor(e.Decay);
    const float releaseFactor = FallFactor(e.Release);
    const float sustain = std::clamp(e.Sustain, 0.0f, 1.0f);
    const float drive = 1.0f + 6.0f * std::clamp(p.Drive, 0.0f, 1.0f);
    // Brings a full-scale input back to level 1 after saturation, whatever the drive.
    const float driveNorm = 1.0f / SoftSaturate(drive);
    const float gain = p.Gain * note.Velocity;
    const float length = static_cast<float>(note.Length);

    float env = 0;
    int stage = 0;  // attack, decay-sustain, release
    float dt = 0, fmIndex = 0, jitter = 0;
    float fmPhase = 0;
    for (int i = 0; i < frames; ++i) {
        if (i % ControlBlock == 0) {
            const float t = static_cast<float>(i) / SampleRate;
            float semis = detuneSemitones;
            if (p.DropSemitones != 0) semis += p.DropSemitones * std::exp(-t / std::max(p.DropTime, 0.001f));
            if (p.SweepSemitones != 0) semis += p.SweepSemitones * std::min(t / std::max(p.SweepTime, 0.001f), 1.0f);
            if (p.VibratoDepth != 0) {
                const float fade = std::clamp((t - p.VibratoDelay) / 0.15f, 0.0f, 1.0f);
                semis += p.VibratoDepth * fade * Sine()(p.VibratoRate * t);
            }
            if (p.Jitter != 0) {
                // Smooths random targets into a slow drift that stays within ±Jitter. It steps
                // once per control block, so changing ControlBlock changes its speed.
                jitter += (p.Jitter * wander.White() - jitter) * 0.03f;
                semis += jitter;
            }
            const float frequency = note.Frequency * Semitones(semis);
            // Below half a cycle per sample, PolyBlep's two edge zones cannot overlap and one
            // subtraction is enough to wrap the phase.
            dt = std::min(frequency / SampleRate, 0.49f);
            if (p.FmIndex != 0 || p.FmIndexEnd != 0) {
                fmIndex = p.FmDecay > 0 ? p.FmIndexEnd + (p.FmIndex - p.FmIndexEnd) * std::exp(-t / p.FmDecay) : p.FmIndex;
            }
            // Set replaces the coefficients but keeps the filter's past samples, so the cutoff can
            // move mid-note without a restart.
            for (std::size_t k = 0; k < filters.size(); ++k)
                filters[k].Set(KindOf(p.Filters[k].Type), FilterCutoff(p.Filters[k], t, length, note.Frequency),
                               p.Filters[k].Q);
        }

        float s = Oscillator(p, phase, dt, fmPhase, fmIndex, noise);
        if (p.Noise > 0) s = s * (1.0f - p.Noise) + p.Noise * noise.White();
        if (!formants.empty()) {
            float f = 0;
            for (std::size_t k = 0; k < formants.size(); ++k) f += p.Formants[k].Gain * formants[k].Process(s);
            s = f;
        }
        // Saturation before the filters, as an amplifier before its speaker: the filters then
        // take the edge off the harmonics it adds.
        if (p.Drive > 0) s = SoftSaturate(s * drive) * driveNorm;
        for (Biquad& f : filters) s = f.Process(s);

        out[static_cast<std::size_t>(i)] = s * env * gain;  // the first sample is silent: env starts at 0
        // Release can cut into the attack; it starts from the current level, so there is no jump.
        // A note of Length 0 is released while env is still 0 and leaves one silent sample.
        if (i >= gateFrames && stage < 2) stage = 2;
        if (stage == 0) {
            env += attackStep;
            if (env >= 1.0f) {
                env = 1.0f;
                stage = 1;
            }
        } else if (stage == 1) {
            // The decay time applies to the distance above the sustain level, not to the level
            // itself.
            env = sustain + (env - sustain) * decayFactor;
            if (sustain <= 0 && env < Finished) {
                out.resize(static_cast<std::size_t>(i) + 1);
                break;
            }
        } else {
            env *= releaseFactor;
            if (env < Finished) {
                out.resize(static_cast<std::size_t>(i) + 1);
                break;
            }
        }

        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        fmPhase += dt * p.FmRatio;
        // FmRatio can move this phase by several cycles in one sample, so the whole part is
        // dropped instead of a single 1.
        if (fmPhase >= 1.0f) fmPhase -= static_cast<float>(static_cast<int>(fmPhase));
    }
}

}  // namespace synth
