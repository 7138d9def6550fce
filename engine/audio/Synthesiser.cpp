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

// The dry mix and the effect sends, interleaved, `channels` wide. A send is kept only when its
// effect is on.
struct Bus {
    int channels;
    long frames;
    bool wrap;  // a loop: what rings past the end is laid over the start
    std::vector<float> dry;
    std::vector<float> reverbSend;
    std::vector<float> echoSend;

    Bus(int channels_, long frames_, bool wrap_, bool hasReverb, bool hasEcho)
        : channels(channels_),
          frames(frames_),
          wrap(wrap_),
          dry(static_cast<std::size_t>(frames_ * channels_), 0.0f),
          reverbSend(hasReverb ? dry.size() : 0, 0.0f),
          echoSend(hasEcho ? dry.size() : 0, 0.0f) {}

    // Lays a voice starting at frame `start` into the frames [from, to) of the bus, and no others.
    void Add(const std::vector<float>& voice, long start, float pan, float reverb, float echo, long from, long to) {
        // Equal-power panning; a mono bus takes the voice as it is.
        const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        const float gains[2] = {channels == 2 ? std::cos(angle) * std::numbers::sqrt2_v<float> : 1.0f,
                                channels == 2 ? std::sin(angle) * std::numbers::sqrt2_v<float> : 1.0f};
        const bool toReverb = reverb > 0 && !reverbSend.empty();
        const bool toEcho = echo > 0 && !echoSend.empty();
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
            if (frame < from || frame >= to) continue;
            for (int c = 0; c < channels; ++c) {
                const std::size_t at = static_cast<std::size_t>(frame * channels + c);
                const float v = voice[i] * gains[c];
                dry[at] += v;
                if (toReverb) reverbSend[at] += v * reverb;
                if (toEcho) echoSend[at] += v * echo;
            }
        }
    }
};

long StartFrame(const SynthNote& note) { return std::lround(note.Start * SampleRate); }

// The note's voices laid into the frames [from, to) of the bus.
void AddNote(Bus& bus, const SynthNote& note, std::vector<float>& scratch, long from, long to) {
    const SynthPatch& p = *note.Patch;
    const int unison = std::max(1, p.Unison);
    const float level = 1.0f / std::sqrt(static_cast<float>(unison));
    synth::Noise phases(note.Seed * 747796405u + 2891336453u);
    const long start = StartFrame(note);
    for (int u = 0; u < unison; ++u) {
        // Unison voices spread evenly in pitch and across the stereo field.
        const float spread = unison == 1 ? 0.0f : 2.0f * static_cast<float>(u) / static_cast<float>(unison - 1) - 1.0f;
        const float phase = unison == 1 ? 0.0f : phases.Unit();
        synth::RenderVoice(p, note, spread * p.DetuneCents / 100.0f, phase, note.Seed + 7919u * static_cast<std::uint32_t>(u),
                           scratch);
        for (float& s : scratch) s *= level;
        bus.Add(scratch, start, std::clamp(note.Pan + p.Pan + spread * p.Spread, -1.0f, 1.0f), note.Reverb,
                note.Echo, from, to);
    }
}

// Whether a note of the loop sounds within its frames [from, to), its ring past the end included.
bool SoundsWithin(const SynthNote& note, long loopFrames, long from, long to) {
    const long length = static_cast<long>(synth::NoteDuration(*note.Patch, note.Length) * SampleRate) + 1;
    if (length >= loopFrames) return true;
    long start = StartFrame(note) % loopFrames;
    if (start < 0) start += loopFrames;
    const long end = start + length;
    return (start < to && end > from) || (end > loopFrames && end - loopFrames > from);
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float scale = std::clamp(peak, 0.0f, 0.99f) / loudest;
    for (float& s : samples) s *= scale;
}

// Runs an effect over `in` (plus silence for its tail) and adds the wet signal to the dry mix. In
// a loop the tail past the end is laid over the start: the effects are linear, so that is what the
// loop's previous round leaves ringing, and the loop joins without a seam. Block by block, so that
// no copy of the whole signal is made; the effects keep their state from block to block.
template <class Effect>
void AddWet(Effect& effect, const std::vector<float>& in, Bus& bus, double tailSeconds) {
    constexpr std::size_t BlockFrames = 4096;
    const long tail = bus.wrap ? std::lround(tailSeconds * SampleRate) : 0;
    const std::size_t width = static_cast<std::size_t>(bus.channels);
    const std::size_t total = in.size() + static_cast<std::size_t>(tail) * width;
    const std::size_t length = bus.dry.size();
    std::vector<float> input(BlockFrames * width), wet(BlockFrames * width);
    for (std::size_t at = 0; at < total; at += BlockFrames * width) {
        const std::size_t n = std::min(BlockFrames * width, total - at);
        for (std::size_t i = 0; i < n; ++i) input[i] = at + i < in.size() ? in[at + i] : 0.0f;
        std::fill(wet.begin(), wet.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        effect.Process(input.data(), wet.data(), static_cast<int>(n / width));
        for (std::size_t i = 0; i < n; ++i) bus.dry[(at + i) % length] += wet[i];
    }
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
    Bus bus(channels, std::max(1L, std::lround(seconds * SampleRate)), false, recipe.Reverb.Mix > 0, false);
    std::vector<float> scratch;
    for (const SynthNote& n : recipe.Notes) AddNote(bus, n, scratch, 0, bus.frames);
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
    // A loop has hundreds of notes. The loop is cut into stretches laid down on several threads,
    // each writing only its own stretch of the one bus; a note that sounds across a cut is made by
    // both sides. Every sample then sums its notes in the recipe's order, on any number of threads.
    const long frames = std::max(1L, std::lround(recipe.Length * SampleRate));
    const long stretches = std::clamp(static_cast<long>(Parallel::Workers()), 1L, std::min(16L, frames));
    Bus bus(2, frames, true, recipe.Reverb.Mix > 0, recipe.Echo.Mix > 0);
    Parallel::For(static_cast<std::size_t>(stretches), [&](std::size_t k) {
        synth::DenormalsOff denormals;
        const long from = frames * static_cast<long>(k) / stretches;
        const long to = frames * static_cast<long>(k + 1) / stretches;
        std::vector<float> scratch;
        for (const SynthNote& n : recipe.Notes) {
            if (SoundsWithin(n, frames, from, to)) AddNote(bus, n, scratch, from, to);
        }
    });
    synth::DenormalsOff denormals;
    ApplyEffects(bus, recipe.Echo, recipe.Reverb);
    Normalise(bus.dry, recipe.Peak);
    return std::make_shared<AudioClip>(std::move(name), 2, std::move(bus.dry));
}
