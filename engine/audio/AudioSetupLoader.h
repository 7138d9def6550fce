// engine/audio/AudioSetupLoader.h — reads the game's audio recipes (content/audio.json) and synthesises the clips.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file, field by field. Record fields are UpperCamel (they are the game's set-up records),
// recipe fields lowerCamel. Unknown fields are errors, so a misspelt field cannot go unnoticed.
//
// {
//   "Instruments": { "<name>": <patch>, ... },           patches shared by every recipe below
//   "MusicSetups": [ { "Type": "Boogie", "Volume": 0.4, "Clip": <music> }, ... ],
//   "SoundSetups": [ { "Type": "Move", "Volume": 0.5, "Clips": [ <sound>, ... ] }, ... ]
// }
// Type: any text, unique within its list (the game maps it onto its enumeration). Volume 0..1,
// default 1. A sound set-up needs at least one clip. Clips are named after their set-up:
// a music clip "<Type>", sound variants "<Type>_0", "<Type>_1", ...
//
// <patch> (every field optional):
//   wave        "sine" | "triangle" | "saw" | "pulse" | "noise" | "pink"      (sine)
//   pulseWidth  0.05..0.95 (0.5)         harmonics  [amplitude of partial 1, 2, ...] (sine only)
//   fm          { ratio (1), index (0), indexEnd (0), decay (0: no decay, seconds) }   (sine only)
//   unison (1), detune (cents, 0), spread (stereo width 0..1, 0), noise (white noise mix 0..1, 0)
//   drop        { semitones, time }      pitch starts `semitones` off and falls back (time constant)
//   sweep       { semitones, time }      pitch glides linearly by `semitones` over `time` seconds
//   vibrato     { rate (Hz), depth (semitones), delay (seconds) }
//   jitter      random pitch wander in semitones (a voice's unsteadiness)
//   envelope    { attack, decay, sustain, release }  seconds; decay and release to fall by 60 dB
//   formants    [ { frequency, q, gain } ]          parallel band-passes (vowels)
//   filters     [ { type "lowpass" | "highpass" | "bandpass", cutoff (Hz), q (0.707),
//                   cutoffEnd (Hz, glides there over sweepTime or the note's length),
//                   envOctaves, envDecay (seconds), keyTrack (0..1) } ]   in series
//   drive       soft saturation 0..1     gain (1)     pan -1..1 (0)
//
// <sound> (a one-shot):
//   notes   [ { at (seconds, 0), instrument (a name or an inline <patch>), note ("C4" or Hz),
//               length (seconds held, 0.1), velocity (1), pan (0), reverb (send 0..1, 0) } ]
//   length  seconds (0: until everything has died away)     stereo (false)
//   echo    { delay (seconds, 0.25), feedback (0.3), mix (0.3), damp (0.3) }
//   reverb  { size 0..1 (0.5), damp 0..1 (0.5), mix (0.3) }   both off when absent
//   peak    level of the loudest sample (0.9)               seed (1): noise is repeatable
//
// <music> (a seamless stereo loop of bars × beatsPerBar beats):
//   tempo (beats per minute), bars, beatsPerBar (4), stepsPerBeat (4), swing (0..0.5: share of
//   a step by which every second step is late), echo, reverb, peak, seed, and
//   tracks  [ { instrument, note (the pitch of "x" steps, "C4"), gain (1), pan (0), reverb and
//               echo (sends 0..1 to the loop's reverb and echo, 0),
//               gate (share of its steps a note is held, 1), humanize (0..1: loose timing and
//               velocity), patterns { "<name>": "<bar of steps>" }, sequence [ "<name>", ... ] } ]
//   The sequence repeats until the loop's bars are filled. Bar syntax: see StepSequencer.h.

// One set-up record as the game reads it.
struct AudioSetup {
    std::string Type;
    float Volume = 1;
    std::vector<AudioClipRef> Clips;  // a music set-up has exactly one
};

struct AudioLibrary {
    std::vector<AudioSetup> Music;
    std::vector<AudioSetup> Sounds;
    AudioClipRef FindClip(std::string_view name) const;  // null when no clip has that name
};

// The parsed file, before synthesis.
struct AudioRecipes {
    struct Music {
        std::string Type;
        float Volume = 1;
        MusicRecipe Recipe;
    };
    struct Sound {
        std::string Type;
        float Volume = 1;
        std::vector<SoundRecipe> Variants;
    };
    std::vector<Music> MusicSetups;
    std::vector<Sound> SoundSetups;
    std::uint64_t Key = 0;  // of the text they were read from, for the clip cache
};

class AudioSetupLoader {
public:
    // Reads and synthesises; on failure nullopt and `error` holds one line naming the file and
    // the field ("audio.json: SoundSetups[3].Clips[0].notes[1].note: \"H4\" is not a note").
    static std::optional<AudioLibrary> LoadFile(const std::filesystem::path& path, std::string& error);

    // `fileName` only names the source in errors.
    static std::optional<AudioRecipes> Parse(std::string_view text, std::string_view fileName, std::string& error);
    // Synthesises every clip, spread over the machine's cores; with a cache folder set
    // (AudioClipCache), reads the clips made from the same recipes by an earlier run instead, and
    // keeps what it makes for the next.
    static AudioLibrary Render(const AudioRecipes& recipes);
    // The same set-ups and clip names with clips of one silent frame, made at once: for a run that
    // nobody hears (no sound card), where synthesis would only cost time and memory.
    static AudioLibrary Silent(const AudioRecipes& recipes);

private:
    static AudioLibrary Synthesise(const AudioRecipes& recipes);
};
