// engine/audio/Synthesiser.cpp — lays notes into a bus, runs the effects, finishes the clip.
#include "engine/audio/Synthesiser.h"

#include "engine/audio/Parallel.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthEffects.h"
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using synth::SampleRate;

constexpr double MaxSoundSeconds = 8.0;

// The dry mix and the effect sends, interleaved, `channels` wide.
struct Bus {
    int channels;
    long frames;
    bool wrap;  // a loop: what rings past the end is laid over the start
    std::vector<float> dry;
    std::vector<float> reverbSend;
    std::vector<float> echoSend;

    Bus(int channels_, long frames_, bool wrap_)
        : channels(channels_),
          frames(frames_),
          wrap(wrap_),
          dry(static_cast<std::size_t>(frames_ * channels_), 0.0f),
          reverbSend(dry.size(), 0.0f),
          echoSend(dry.size(), 0.0f) {}

    void Add(const std::vector<float>& voice, long start, float pan, float reverb, float echo) {
        // Equal-power panning; a mono bus takes the voice as it is.
        const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        const float gains[2] = {channels == 2 ? std::cos(angle) * std::numbers::sqrt2_v<float> : 1.0f,
                                channels == 2 ? std::sin(angle) * std::numbers::sqrt2_v<float> : 1.0f};
        long frame = start;
        if (wrap) {
            frame %= frames;
            if (frame < 0) frame += frames;
        }
        for (std::size_t i = 0; i < voice.size(); ++i, ++frame) {
            if (frame >= frames) {
                if (!wrap) break;
                frame -= frames;
            }
            if (frame < 0) continue;
            for (int c = 0; c < channels; ++c) {
                const std::size_t at = static_cast<std::size_t>(frame * channels + c);
                const float v = voice[i] * gains[c];
                dry[at] += v;
                if (reverb > 0) reverbSend[at] += v * reverb;
                if (echo > 0) echoSend[at] += v * echo;
            }
        }
    }
};

void AddNote(Bus& bus, const SynthNote& note, std::vector<float>& scratch) {
    const SynthPatch& p = *note.Patch;
    const int unison = std::max(1, p.Unison);
    const float level = 1.0f / std::sqrt(static_cast<float>(unison));
    synth::Noise phases(note.Seed * 747796405u + 2891336453u);
    const long start = std::lround(note.Start * SampleRate);
    for (int u = 0; u < unison; ++u) {
        // Unison voices spread evenly in pitch and across the stereo field.
        const float spread = unison == 1 ? 0.0f : 2.0f * static_cast<float>(u) / static_cast<float>(unison - 1) - 1.0f;
        const float phase = unison == 1 ? 0.0f : phases.Unit();
        synth::RenderVoice(p, note, spread * p.DetuneCents / 100.0f, phase, note.Seed + 7919u * static_cast<std::uint32_t>(u),
                           scratch);
        for (float& s : scratch) s *= level;
        bus.Add(scratch, start, std::clamp(note.Pan + p.Pan + spread * p.Spread, -1.0f, 1.0f), note.Reverb,
                note.Echo);
    }
}

// A time within the loop: a note a little before the start (loose timing) plays at the end.
double LoopTime(double t, double length) {
    t = std::fmod(t, length);
    return t < 0 ? t + length : t;
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float scale = std::clamp(peak, 0.0f, 0.99f) / loudest;
    for (float& s : samples) s *= scale;
}

// Runs an effect over `in` (plus silence for its tail) and returns the wet signal. In a loop
// the tail past the end is laid over the start: the effects are linear, so that is what the
// loop's previous round leaves ringing, and the loop joins without a seam.
template <class Effect>
void AddWet(Effect& effect, const std::vector<float>& in, Bus& bus, double tailSeconds) {
    const long tail = bus.wrap ? std::lround(tailSeconds * SampleRate) : 0;
    const std::size_t width = static_cast<std::size_t>(bus.channels);
    std::vector<float> input(in);
    input.resize(in.size() + static_cast<std::size_t>(tail) * width, 0.0f);
    std::vector<float> wet(input.size(), 0.0f);
    effect.Process(input.data(), wet.data(), static_cast<int>(input.size() / width));
    const std::size_t length = bus.dry.size();
    for (std::size_t i = 0; i < wet.size(); ++i) bus.dry[i % length] += wet[i];
}

// A loop's echo is fed by its send; a sound's echo repeats the whole sound.
void ApplyEffects(Bus& bus, const SynthEcho& echo, const SynthReverb& reverb) {
    if (echo.Mix > 0) {
        synth::Echo delay(echo, bus.channels);
        AddWet(delay, bus.wrap ? bus.echoSend : bus.dry, bus, synth::Echo::Tail(echo));
    }
    if (reverb.Mix > 0) {
        synth::Reverb room(reverb, bus.channels);
        AddWet(room, bus.reverbSend, bus, synth::Reverb::Tail(reverb));
    }
}

}  // namespace

AudioClipRef Synthesiser::RenderSound(std::string name, const SoundRecipe& recipe) {
    synth::DenormalsOff denormals;
    double end = 0;
    for (const SynthNote& n : recipe.Notes) end = std::max(end, n.Start + synth::NoteDuration(*n.Patch, n.Length));
    end += std::max(synth::Echo::Tail(recipe.Echo), synth::Reverb::Tail(recipe.Reverb));
    const double seconds = std::min(recipe.Length > 0 ? recipe.Length : end, MaxSoundSeconds);
    const int channels = recipe.Stereo ? 2 : 1;
    Bus bus(channels, std::max(1L, std::lround(seconds * SampleRate)), false);
    std::vector<float> scratch;
    for (const SynthNote& n : recipe.Notes) AddNote(bus, n, scratch);
    ApplyEffects(bus, recipe.Echo, recipe.Reverb);
    Normalise(bus.dry, recipe.Peak);

    // Trim what has fallen under -80 dB, then fade the last 10 ms so the clip ends at silence.
    std::vector<float>& s = bus.dry;
    std::size_t last = s.size();
    while (last > 0 && std::fabs(s[last - 1]) < 1e-4f) --last;
    const std::size_t keep = std::min(s.size(), (last / channels + 1) * channels);
    s.resize(keep);
    const long frames = static_cast<long>(keep) / channels;
    const long fade = std::min(frames, static_cast<long>(0.01 * SampleRate));
    for (long i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < channels; ++c) s[static_cast<std::size_t>((frames - 1 - i) * channels + c)] *= g;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, std::move(s));
}

AudioClipRef Synthesiser::RenderMusic(std::string name, const MusicRecipe& recipe) {
    // A loop has hundreds of notes. They are laid down in time slices on several threads, each
    // slice into a bus just long enough for its notes' tails, and the slices then added up.
    const long frames = std::max(1L, std::lround(recipe.Length * SampleRate));
    const int slices = std::clamp(Parallel::Workers(), 1, 8);
    const auto mixSlice = [&recipe, frames, slices](int slice) {
        synth::DenormalsOff denormals;
        const double from = recipe.Length * slice / slices;
        const double to = recipe.Length * (slice + 1) / slices;
        std::vector<const SynthNote*> notes;
        double end = to;
        for (const SynthNote& n : recipe.Notes) {
            const double start = LoopTime(n.Start, recipe.Length);
            if (start < from || start >= to) continue;
            notes.push_back(&n);
            end = std::max(end, start + synth::NoteDuration(*n.Patch, n.Length));
        }
        const long offset = std::lround(from * SampleRate);
        Bus part(2, std::min(frames, std::lround(end * SampleRate) - offset + 1), false);
        std::vector<float> scratch;
        for (const SynthNote* n : notes) {
            SynthNote shifted = *n;
            shifted.Start = LoopTime(n->Start, recipe.Length) - static_cast<double>(offset) / SampleRate;
            AddNote(part, shifted, scratch);
        }
        return std::pair{offset, std::move(part)};
    };
    std::vector<std::pair<long, Bus>> parts(static_cast<std::size_t>(slices), {0, Bus(2, 0, false)});
    Parallel::For(parts.size(), [&](std::size_t slice) { parts[slice] = mixSlice(static_cast<int>(slice)); });
    Bus bus(2, frames, true);
    for (const auto& [offset, part] : parts) {
        const std::size_t length = bus.dry.size();
        const std::size_t base = static_cast<std::size_t>(offset) * 2;
        for (std::size_t i = 0; i < part.dry.size(); ++i) {
            const std::size_t at = (base + i) % length;
            bus.dry[at] += part.dry[i];
            bus.reverbSend[at] += part.reverbSend[i];
            bus.echoSend[at] += part.echoSend[i];
        }
    }
    synth::DenormalsOff denormals;
    ApplyEffects(bus, recipe.Echo, recipe.Reverb);
    Normalise(bus.dry, recipe.Peak);
    return std::make_shared<AudioClip>(std::move(name), 2, std::move(bus.dry));
}
