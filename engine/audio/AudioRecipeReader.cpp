// engine/audio/AudioRecipeReader.cpp — field-by-field reading of patches, sounds and music loops.
#include "engine/audio/AudioRecipeReader.h"

#include "engine/audio/StepSequencer.h"
#include "engine/audio/SynthDsp.h"
#include "engine/platform/FieldReader.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <set>

using nlohmann::json;

namespace {

// The engine's field reader, stopping at the first fault: a recipe is read in one recursive
// pass, so a fault throws its line to the loader. Numbers carry the recipes' ranges.
class RecipeFields {
public:
    // Keys outside `known` are faulted here, before any value is read, so a misspelt optional key
    // stops the load instead of silently leaving its fallback in place. A key newly read by a
    // caller must also be added to that caller's list.
    RecipeFields(const json& value, const std::string& path, std::initializer_list<std::string_view> known)
        : reader(value, path, error) {
        reader.OnlyKnown(known);
        Check();
    }

    const json* Find(std::string_view key) const { return reader.Find(key); }
    // Check comes before the dereference: a missing key leaves a message in `error` and throws, so
    // `found` is used only when the read succeeded. The result refers into the JSON tree and must
    // not outlive it.
    const json& Require(std::string_view key) {
        const json* found = reader.Get(key, Required);
        Check();
        return *found;
    }
    std::string PathOf(std::string_view key) const { return reader.PathOf(key); }

    // The value starts as the fallback, and an optional key that is absent leaves it there. A
    // present number must lie within min .. max; outside it the read throws rather than clamping.
    float Number(std::string_view key, float fallback, float min, float max) {
        float v = fallback;
        reader.Float(key, v, Optional.In(min, max));
        Check();
        return v;
    }
    int Integer(std::string_view key, int fallback, int min, int max) {
        int v = fallback;
        reader.Int(key, v, Optional.In(min, max));
        Check();
        return v;
    }
    bool Bool(std::string_view key, bool fallback) {
        bool v = fallback;
        reader.Bool(key, v, Optional);
        Check();
        return v;
    }
    std::string Text(std::string_view key) {
        std::string v;
        reader.String(key, v, Required);
        Check();
        return v;
    }

    // Static, so that the free helpers below can report a fault with nothing but a path. Being
    // noreturn, it also lets Wave, Frequency and Filter end a branch on it without returning a
    // value.
    [[noreturn]] static void Fail(const std::string& path, const std::string& message) {
        throw AudioRecipeError(fmt::format("{}: {}", path, message));
    }

private:
    // The reader reports through `error` rather than by throwing, so every read above is followed
    // by this call; a read without it would carry on past its fault.
    void Check() const {
        if (!error.empty()) throw AudioRecipeError(error);
    }

    std::string error;  // before the reader, which writes to it
    FieldReader reader;
};

std::string Index(const std::string& path, std::size_t i) { return fmt::format("{}[{}]", path, i); }

// Lists in a recipe stay small: a few dozen notes in a sound, a handful of tracks in a loop.
constexpr std::size_t MaxEntries = 256;

// Requires the key to be present, so callers with an optional list test Find first. An empty list
// passes; callers that need an entry check for that themselves.
const json& Array(RecipeFields& f, std::string_view key) {
    const json& value = f.Require(key);
    if (!value.is_array()) RecipeFields::Fail(f.PathOf(key), "expected a list");
    if (value.size() > MaxEntries) {
        RecipeFields::Fail(f.PathOf(key), fmt::format("has {} entries; at most {}", value.size(), MaxEntries));
    }
    return value;
}

// Names match exactly, including case. The error text lists the accepted names by hand, so a new
// wave has to be added in both places.
SynthWave Wave(const std::string& name, const std::string& path) {
    if (name == "sine") return SynthWave::Sine;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "saw") return SynthWave::Saw;
    if (name == "pulse") return SynthWave::Pulse;
    if (name == "noise") return SynthWave::Noise;
    if (name == "pink") return SynthWave::PinkNoise;
    RecipeFields::Fail(path, fmt::format("\"{}\" is not a wave (sine, triangle, saw, pulse, noise, pink)", name));
}

SynthFilter Filter(const json& value, const std::string& path) {
    RecipeFields f(value, path, {"type", "cutoff", "cutoffEnd", "sweepTime", "q", "envOctaves", "envDecay", "keyTrack"});
    SynthFilter filter;
    const std::string type = f.Text("type");
    if (type == "lowpass") {
        filter.Type = SynthFilterType::LowPass;
    } else if (type == "highpass") {
        filter.Type = SynthFilterType::HighPass;
    } else if (type == "bandpass") {
        filter.Type = SynthFilterType::BandPass;
    } else {
        RecipeFields::Fail(f.PathOf("type"), fmt::format("\"{}\" is not a filter (lowpass, highpass, bandpass)", type));
    }
    filter.Cutoff = f.Number("cutoff", filter.Cutoff, 20, 20000);
    filter.CutoffEnd = f.Number("cutoffEnd", 0, 0, 20000);
    // Zero is also what an absent key gives, so it has to pass, and the range above therefore
    // starts at 0 instead of 20. This line closes the gap between: 0 and 20 are accepted, 10 is
    // refused.
    if (filter.CutoffEnd > 0 && filter.CutoffEnd < 20) RecipeFields::Fail(f.PathOf("cutoffEnd"), "must be at least 20 Hz");
    filter.SweepTime = f.Number("sweepTime", 0, 0, 60);
    filter.Q = f.Number("q", filter.Q, 0.1f, 40);
    filter.EnvOctaves = f.Number("envOctaves", 0, -8, 8);
    filter.EnvDecay = f.Number("envDecay", filter.EnvDecay, 0.001f, 10);
    filter.KeyTrack = f.Number("keyTrack", 0, 0, 1);
    return filter;
}

// Accepts either a number in Hz or a note name. The range test applies to numbers only; a name is
// taken at whatever frequency NoteFrequency returns for it.
float Frequency(const json& value, const std::string& path) {
    if (value.is_number()) {
        const double hz = value.get<double>();
        // Written as a negated "inside" test so that a NaN, which fails every comparison, is
        // refused too. The check runs on the double, before narrowing to float.
        if (!(hz >= 10 && hz <= 20000)) RecipeFields::Fail(path, "a frequency must lie within 10 .. 20000 Hz");
        return static_cast<float>(hz);
    }
    if (value.is_string()) {
        if (const auto hz = StepSequencer::NoteFrequency(value.get<std::string>())) return *hz;
        RecipeFields::Fail(path, fmt::format("\"{}\" is not a note", value.get<std::string>()));
    }
    RecipeFields::Fail(path, "expected a note name or a frequency in Hz");
}

// Without a block the default SynthEcho comes back untouched. `parent` only supplies the path for
// error messages.
SynthEcho Echo(const RecipeFields& parent, const json* value) {
    SynthEcho echo;
    if (!value) return echo;
    RecipeFields f(*value, parent.PathOf("echo"), {"delay", "feedback", "mix", "damp"});
    echo.Delay = f.Number("delay", echo.Delay, 0.001f, 2);
    echo.Feedback = f.Number("feedback", echo.Feedback, 0, 0.95f);
    // The fallback is a literal 0.3, not the struct's own mix, so writing an empty block, "echo":
    // {}, gives a mix of 0.3. Reverb does the same.
    echo.Mix = f.Number("mix", 0.3f, 0, 1);
    echo.Damp = f.Number("damp", echo.Damp, 0, 0.95f);
    return echo;
}

SynthReverb Reverb(const RecipeFields& parent, const json* value) {
    SynthReverb reverb;
    if (!value) return reverb;
    RecipeFields f(*value, parent.PathOf("reverb"), {"size", "damp", "mix"});
    reverb.Size = f.Number("size", reverb.Size, 0, 1);
    reverb.Damp = f.Number("damp", reverb.Damp, 0, 1);
    reverb.Mix = f.Number("mix", 0.3f, 0, 2);
    return reverb;
}

}  // namespace

// Every key is optional, so an empty object gives a valid patch. Nested blocks each get their own
// RecipeFields, which checks their keys separately and puts the block's name into the path of any
// fault.
SynthPatchRef AudioRecipeReader::Patch(const json& value, const std::string& path) const {
    RecipeFields f(value, path,
                 {"wave", "pulseWidth", "harmonics", "fm", "unison", "detune", "spread", "noise", "drop", "sweep",
                  "vibrato", "jitter", "envelope", "formants", "filters", "drive", "gain", "pan"});
    auto p = std::make_shared<SynthPatch>();
    // Text treats its key as required, so the Find guard is what makes the wave optional; without
    // the key the patch keeps its default wave.
    if (f.Find("wave")) p->Wave = Wave(f.Text("wave"), f.PathOf("wave"));
    p->PulseWidth = f.Number("pulseWidth", p->PulseWidth, 0.05f, 0.95f);
    // Leaving the key out keeps the list empty, but writing an empty list is a fault. Negative
    // amplitudes are allowed, down to -1.
    if (const json* h = f.Find("harmonics")) {
        if (!h->is_array() || h->empty() || h->size() > 16) RecipeFields::Fail(f.PathOf("harmonics"), "expected 1 to 16 numbers");
        for (const json& a : *h) {
            if (!a.is_number() || !(a.get<double>() >= -1 && a.get<double>() <= 1))
                RecipeFields::Fail(f.PathOf("harmonics"), "expected numbers from -1 to 1");
            p->Harmonics.push_back(a.get<float>());
        }
    }
    // These fallbacks apply only when the block is present. indexEnd falls back to 0, not to
    // index: {"index": 5} gives FmIndex 5, FmIndexEnd 0 and FmDecay 0.
    if (const json* fm = f.Find("fm")) {
        RecipeFields m(*fm, f.PathOf("fm"), {"ratio", "index", "indexEnd", "decay"});
        p->FmRatio = m.Number("ratio", 1, 0.01f, 32);
        p->FmIndex = m.Number("index", 0, 0, 50);
        p->FmIndexEnd = m.Number("indexEnd", 0, 0, 50);
        p->FmDecay = m.Number("decay", 0, 0, 60);
    }
    p->Unison = f.Integer("unison", 1, 1, 8);
    p->DetuneCents = f.Number("detune", 0, 0, 100);
    p->Spread = f.Number("spread", 0, 0, 1);
    p->Noise = f.Number("noise", 0, 0, 1);
    if (const json* d = f.Find("drop")) {
        RecipeFields m(*d, f.PathOf("drop"), {"semitones", "time"});
        p->DropSemitones = m.Number("semitones", 0, -48, 48);
        p->DropTime = m.Number("time", p->DropTime, 0.001f, 10);
    }
    if (const json* s = f.Find("sweep")) {
        RecipeFields m(*s, f.PathOf("sweep"), {"semitones", "time"});
        p->SweepSemitones = m.Number("semitones", 0, -48, 48);
        p->SweepTime = m.Number("time", p->SweepTime, 0.001f, 60);
    }
    if (const json* v = f.Find("vibrato")) {
        RecipeFields m(*v, f.PathOf("vibrato"), {"rate", "depth", "delay"});
        p->VibratoRate = m.Number("rate", 5, 0, 40);
        p->VibratoDepth = m.Number("depth", 0, 0, 12);
        p->VibratoDelay = m.Number("delay", 0, 0, 10);
    }
    p->Jitter = f.Number("jitter", 0, 0, 12);
    // Attack may be 0, but a decay or release that is given must be at least 0.001. Parts left out
    // keep the patch's defaults, so a block may change just one of them.
    if (const json* e = f.Find("envelope")) {
        RecipeFields m(*e, f.PathOf("envelope"), {"attack", "decay", "sustain", "release"});
        p->Envelope.Attack = m.Number("attack", p->Envelope.Attack, 0, 10);
        p->Envelope.Decay = m.Number("decay", p->Envelope.Decay, 0.001f, 30);
        p->Envelope.Sustain = m.Number("sustain", p->Envelope.Sustain, 0, 1);
        p->Envelope.Release = m.Number("release", p->Envelope.Release, 0.001f, 30);
    }
    if (f.Find("formants")) {
        const json& list = Array(f, "formants");
        for (std::size_t i = 0; i < list.size(); ++i) {
            RecipeFields m(list[i], Index(f.PathOf("formants"), i), {"frequency", "q", "gain"});
            // Braced initialisers are evaluated left to right, so the three values land in the
            // order written and a fault in frequency is reported before one in q or gain.
            p->Formants.push_back({m.Number("frequency", 500, 20, 20000), m.Number("q", 5, 0.1f, 40), m.Number("gain", 1, 0, 10)});
        }
    }
    if (f.Find("filters")) {
        const json& list = Array(f, "filters");
        for (std::size_t i = 0; i < list.size(); ++i) p->Filters.push_back(Filter(list[i], Index(f.PathOf("filters"), i)));
    }
    p->Drive = f.Number("drive", 0, 0, 1);
    p->Gain = f.Number("gain", 1, 0, 4);
    p->Pan = f.Number("pan", 0, -1, 1);
    return p;
}

// An object builds a new patch for this one use, while a string returns the shared patch stored
// under that name, so all its users point at the same one. Names resolve only after Read has
// filled `instruments`.
SynthPatchRef AudioRecipeReader::Instrument(const json& value, const std::string& path) const {
    if (value.is_object()) return Patch(value, path);
    if (!value.is_string()) RecipeFields::Fail(path, "expected an instrument name or a patch");
    const auto it = instruments.find(value.get<std::string>());
    if (it == instruments.end()) RecipeFields::Fail(path, fmt::format("unknown instrument \"{}\"", value.get<std::string>()));
    return it->second;
}

SoundRecipe AudioRecipeReader::Sound(const json& value, const std::string& path) const {
    RecipeFields f(value, path, {"notes", "length", "stereo", "echo", "reverb", "peak", "seed"});
    SoundRecipe r;
    r.Length = f.Number("length", 0, 0, 8);
    r.Stereo = f.Bool("stereo", false);
    r.Echo = Echo(f, f.Find("echo"));
    r.Reverb = Reverb(f, f.Find("reverb"));
    r.Peak = f.Number("peak", r.Peak, 0.01f, 0.99f);
    // The upper limit of 1 << 30 fits in a signed int, and 0 as the lower limit keeps the cast to
    // unsigned from changing the value.
    const std::uint32_t seed = static_cast<std::uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
    const json& notes = Array(f, "notes");
    if (notes.empty()) RecipeFields::Fail(f.PathOf("notes"), "a sound needs at least one note");
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::string at = Index(f.PathOf("notes"), i);
        RecipeFields n(notes[i], at, {"at", "instrument", "note", "length", "velocity", "pan", "reverb"});
        SynthNote note;
        note.Patch = Instrument(n.Require("instrument"), n.PathOf("instrument"));
        note.Start = n.Number("at", 0, 0, 8);
        note.Length = n.Number("length", 0.1f, 0, 8);
        // Without a note the pitch is middle C, 261.63 Hz; Track uses the same fallback.
        note.Frequency = n.Find("note") ? Frequency(n.Require("note"), n.PathOf("note")) : 261.63f;
        note.Velocity = n.Number("velocity", 1, 0, 1);
        note.Pan = n.Number("pan", 0, -1, 1);
        note.Reverb = n.Number("reverb", 0, 0, 1);
        // Each note's seed depends on the sound's seed and the note's place in the list: with seed
        // 1 the first note gets 978 and the second 1109. The arithmetic is unsigned, so large
        // seeds wrap in a defined way. Reordering notes changes their seeds.
        note.Seed = seed * 977u + static_cast<std::uint32_t>(i) * 131u + 1u;
        r.Notes.push_back(std::move(note));
    }
    return r;
}

// Expands one track into timed notes: each bar takes the next pattern name from the sequence,
// ParseBar turns its text into steps, and each step becomes a SynthNote appended to `out`. Notes
// of earlier tracks in `out` are kept, and their number feeds the seeds below.
void AudioRecipeReader::Track(const json& value, const std::string& path, int bars,
                              int stepsPerBar, double stepSeconds, float swing, std::uint32_t seed,
                              MusicRecipe& out) const {
    RecipeFields f(value, path,
                 {"instrument", "note", "gain", "pan", "reverb", "echo", "gate", "humanize", "patterns", "sequence"});
    const SynthPatchRef patch = Instrument(f.Require("instrument"), f.PathOf("instrument"));
    const float trackFrequency = f.Find("note") ? Frequency(f.Require("note"), f.PathOf("note")) : 261.63f;
    const float gain = f.Number("gain", 1, 0, 4);
    const float pan = f.Number("pan", 0, -1, 1);
    const float reverb = f.Number("reverb", 0, 0, 1);
    const float echo = f.Number("echo", 0, 0, 1);
    const float gate = f.Number("gate", 1, 0.05f, 4);
    const float humanize = f.Number("humanize", 0, 0, 1);

    const json& patterns = f.Require("patterns");
    // An object keyed by pattern name, so Array cannot check it. The message spells out 256, and
    // so do those in Read; they must change together with MaxEntries.
    if (!patterns.is_object() || patterns.size() > MaxEntries)
        RecipeFields::Fail(f.PathOf("patterns"), "expected an object of at most 256 named bars");
    const json& sequence = Array(f, "sequence");
    if (sequence.empty()) RecipeFields::Fail(f.PathOf("sequence"), "needs at least one pattern name");

    // One generator serves the whole track and is drawn from twice per note, even when humanize is
    // 0. The same seed and patterns therefore repeat exactly, while inserting a note changes the
    // draws of all the notes after it.
    synth::Noise loose(seed);
    for (int bar = 0; bar < bars; ++bar) {
        // The sequence repeats until the bars are filled: three names over eight bars play 0, 1,
        // 2, 0, 1, 2, 0, 1. The sequence is known to be non-empty here, so the modulo cannot
        // divide by zero.
        const std::size_t at = static_cast<std::size_t>(bar) % sequence.size();
        const std::string where = Index(f.PathOf("sequence"), at);
        if (!sequence[at].is_string()) RecipeFields::Fail(where, "expected a pattern name");
        const auto it = patterns.find(sequence[at].get<std::string>());
        if (it == patterns.end() || !it->is_string())
            RecipeFields::Fail(where, fmt::format("no pattern \"{}\"", sequence[at].get<std::string>()));
        std::vector<StepNote> steps;
        std::string error;
        if (!StepSequencer::ParseBar(it->get<std::string>(), stepsPerBar, trackFrequency, steps, error))
            RecipeFields::Fail(f.PathOf("patterns") + "." + sequence[at].get<std::string>(), error);
        for (const StepNote& s : steps) {
            const int step = bar * stepsPerBar + s.Step;
            // Swing delays the odd steps, counted from the start of the loop. With 16 steps per
            // bar of 0.125 s, step 3 of bar 2 is step 35, at 4.375 s; a swing of 0.5 adds 0.0625 s
            // and gives 4.4375 s.
            double start = step * stepSeconds + (step % 2 == 1 ? swing * stepSeconds : 0.0);
            start += humanize * 0.006 * loose.White();
            SynthNote note;
            note.Patch = patch;
            note.Start = start;
            // Gate scales the written length: two steps of 0.125 s at gate 0.5 sound for 0.125 s.
            // Above 1 a note runs on past its steps.
            note.Length = s.Steps * stepSeconds * gate;
            note.Frequency = s.Frequency;
            // Track gain is folded into the velocity, so the result can exceed 1. With velocity 1,
            // gain 0.8, humanize 1 and a draw of 0.5 it is 0.8 * 0.875 = 0.7.
            note.Velocity = s.Velocity * gain * (1.0f - 0.25f * humanize * loose.Unit());
            note.Pan = pan;
            note.Reverb = reverb;
            note.Echo = echo;
            // The size is read before this note is appended, so it is the note's own index over
            // all tracks. The multiplier is odd, so different indices give different seeds within
            // a track even though the product wraps.
            note.Seed = seed + static_cast<std::uint32_t>(out.Notes.size()) * 2654435761u;
            out.Notes.push_back(std::move(note));
        }
    }
}

MusicRecipe AudioRecipeReader::Music(const json& value, const std::string& path) const {
    RecipeFields f(value, path,
                 {"tempo", "bars", "beatsPerBar", "stepsPerBeat", "swing", "echo", "reverb", "peak", "seed", "tracks"});
    MusicRecipe r;
    const float tempo = f.Number("tempo", 120, 20, 300);
    const int bars = f.Integer("bars", 8, 1, 128);
    const int beatsPerBar = f.Integer("beatsPerBar", 4, 1, 16);
    const int stepsPerBeat = f.Integer("stepsPerBeat", 4, 1, 12);
    const float swing = f.Number("swing", 0, 0, 0.5f);
    r.Echo = Echo(f, f.Find("echo"));
    r.Reverb = Reverb(f, f.Find("reverb"));
    r.Peak = f.Number("peak", r.Peak, 0.01f, 0.99f);
    const std::uint32_t seed = static_cast<std::uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
    const double beatSeconds = 60.0 / tempo;
    // The length comes from the bars alone, not from where the last note ends: 8 bars of 4 beats
    // at tempo 120 take 8 * 4 * 0.5 = 16 s.
    r.Length = bars * beatsPerBar * beatSeconds;
    const json& tracks = Array(f, "tracks");
    if (tracks.empty()) RecipeFields::Fail(f.PathOf("tracks"), "a loop needs at least one track");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // With 4 beats per bar and 4 steps per beat, a track gets 16 steps per bar and, at tempo
        // 120, 0.5 / 4 = 0.125 s per step. Seeds differ by track: seed 1 gives 7920 and then
        // 112649. Notes end up grouped by track, not sorted by start time.
        Track(tracks[i], Index(f.PathOf("tracks"), i), bars, beatsPerBar * stepsPerBeat, beatSeconds / stepsPerBeat,
              swing, seed * 7919u + static_cast<std::uint32_t>(i) * 104729u + 1u, r);
    }
    return r;
}

// All three sections may be absent. The first fault throws out of the whole read, so no partial
// AudioRecipes is returned.
AudioRecipes AudioRecipeReader::Read(const json& root) {
    RecipeFields top(root, "", {"Instruments", "MusicSetups", "SoundSetups"});
    if (const json* list = top.Find("Instruments")) {
        if (!list->is_object() || list->size() > MaxEntries)
            RecipeFields::Fail("Instruments", "expected an object of at most 256 named patches");
        // This has to run before the set-ups, since Sound and Track look instruments up by name.
        // Patch never looks names up itself, so instruments may be listed in any order. The map is
        // a member and keeps its entries after Read returns.
        for (const auto& item : list->items()) instruments[item.key()] = Patch(item.value(), "Instruments." + item.key());
    }
    AudioRecipes out;
    std::set<std::string, std::less<>> types;
    // Stands in for a missing section, so that the checks and loops below need no special case. It
    // is static const to give both references an lvalue to bind to without copying the section.
    static const json none = json::array();
    const json& music = top.Find("MusicSetups") ? *top.Find("MusicSetups") : none;
    if (!music.is_array() || music.size() > MaxEntries) RecipeFields::Fail("MusicSetups", "expected a list of at most 256");
    for (std::size_t i = 0; i < music.size(); ++i) {
        const std::string path = Index("MusicSetups", i);
        RecipeFields f(music[i], path, {"Type", "Volume", "Clip"});
        AudioRecipes::Music m{f.Text("Type"), f.Number("Volume", 1, 0, 1), Music(f.Require("Clip"), f.PathOf("Clip"))};
        // The insert doubles as the duplicate test. It runs after the clip has been read, so a
        // fault inside the clip is reported first; for sounds the test comes before the clips.
        if (!types.insert(m.Type).second) RecipeFields::Fail(f.PathOf("Type"), fmt::format("a second set-up of \"{}\"", m.Type));
        out.MusicSetups.push_back(std::move(m));
    }
    // Names must be unique within a section only; clearing the set lets a sound use the same Type
    // as a piece of music.
    types.clear();
    const json& sounds = top.Find("SoundSetups") ? *top.Find("SoundSetups") : none;
    if (!sounds.is_array() || sounds.size() > MaxEntries) RecipeFields::Fail("SoundSetups", "expected a list of at most 256");
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const std::string path = Index("SoundSetups", i);
        RecipeFields f(sounds[i], path, {"Type", "Volume", "Clips"});
        AudioRecipes::Sound s{f.Text("Type"), f.Number("Volume", 1, 0, 1), {}};
        if (!types.insert(s.Type).second) RecipeFields::Fail(f.PathOf("Type"), fmt::format("a second set-up of \"{}\"", s.Type));
        const json& clips = Array(f, "Clips");
        if (clips.empty()) RecipeFields::Fail(f.PathOf("Clips"), "a sound set-up needs at least one clip");
        // Each clip is a complete sound of its own, kept in the order of the list.
        for (std::size_t c = 0; c < clips.size(); ++c) s.Variants.push_back(Sound(clips[c], Index(f.PathOf("Clips"), c)));
        out.SoundSetups.push_back(std::move(s));
    }
    return out;
}
