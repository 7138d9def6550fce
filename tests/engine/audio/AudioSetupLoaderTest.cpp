// Reading the audio recipes: what a set-up yields, and one clear line for each authoring fault.
#include "engine/audio/AudioSetupLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Feeds JSON text to AudioSetupLoader::Parse, renders an accepted recipe set into an AudioLibrary,
// and compares rejected texts with the message they must give. Minimal is the one document that
// has to pass. The fault cases build their own texts and go through Error, which expects the parse
// to fail before it hands back the message. Messages are compared whole, so a new wording in the
// loader, or a change to the field path in front of it, breaks a case here.
const char* Minimal = R"({
  "Instruments": {"blip": {"wave": "triangle", "envelope": {"decay": 0.1, "sustain": 0}}},
  "MusicSetups": [{"Type": "Chill", "Volume": 0.4, "Clip": {"tempo": 120, "bars": 1,
      "tracks": [{"instrument": "blip", "patterns": {"a": "x.x.x.x.x.x.x.x."}, "sequence": ["a"]}]}}],
  "SoundSetups": [{"Type": "Score", "Volume": 0.6, "Clips": [
      {"notes": [{"instrument": "blip", "note": "C6"}]},
      {"notes": [{"instrument": {"wave": "sine"}, "note": 880, "length": 0.05}]}]}]
})";

// The check is an EXPECT, so a text that is wrongly accepted is printed in full and the remaining
// cases still run.
std::string Error(const std::string& text) {
    std::string error;
    EXPECT_FALSE(AudioSetupLoader::Parse(text, "audio.json", error)) << text;
    return error;
}

}  // namespace

TEST(AudioSetupLoader, SetupsKeepTheirTypeVolumeAndNamedClips) {
    std::string error;
    const auto recipes = AudioSetupLoader::Parse(Minimal, "audio.json", error);
    // Has to stop the test on failure, since the next line dereferences recipes.
    ASSERT_TRUE(recipes) << error;
    const AudioLibrary library = AudioSetupLoader::Render(*recipes);
    ASSERT_EQ(library.Music.size(), 1u);
    EXPECT_EQ(library.Music[0].Type, "Chill");
    EXPECT_FLOAT_EQ(library.Music[0].Volume, 0.4f);
    ASSERT_EQ(library.Music[0].Clips.size(), 1u);
    EXPECT_EQ(library.Music[0].Clips[0]->Frames(), 2 * AudioClip::SampleRate);  // one bar of 4 beats at 120

    ASSERT_EQ(library.Sounds.size(), 1u);
    EXPECT_FLOAT_EQ(library.Sounds[0].Volume, 0.6f);
    ASSERT_EQ(library.Sounds[0].Clips.size(), 2u);
    // The clips of a Clips list are named by type and index from 0, so the second one of Score is
    // Score_1; the single Clip of Chill goes by the type alone.
    EXPECT_EQ(library.Sounds[0].Clips[1]->Name(), "Score_1");
    // Compares references and not samples: the lookup must hand out the very clip the set-up
    // holds.
    EXPECT_EQ(library.FindClip("Score_0"), library.Sounds[0].Clips[0]);
    EXPECT_EQ(library.FindClip("Chill"), library.Music[0].Clips[0]);
    EXPECT_EQ(library.FindClip("Score_2"), nullptr);
}

TEST(AudioSetupLoader, FaultsNameTheFileAndTheField) {
    // The placeholder is in capitals because find is case sensitive and would otherwise stop at
    // the "notes" key in front of it.
    const std::string sound = R"({"SoundSetups": [{"Type": "Score", "Clips": [{"notes": [NOTE]}]}]})";
    const auto withNote = [&](const std::string& note) {
        // Works on a copy, so the template still has its placeholder for the next case.
        std::string s = sound;
        return s.replace(s.find("NOTE"), 4, note);
    };
    // The instrument k is declared, though empty, so that a track naming it gets past the
    // instrument check and fails on its patterns or its sequence.
    const std::string music =
        R"({"Instruments": {"k": {}}, "MusicSetups": [{"Type": "Surf", "Clip": {"bars": 2, "tracks": [TRACK]}}]})";
    const auto withTrack = [&](const std::string& track) {
        std::string s = music;
        return s.replace(s.find("TRACK"), 5, track);
    };
    // A message is the file name as passed in, the path to the field with indexes from 0, and the
    // fault; text that is not JSON at all has its own form with line and column. Where a text has
    // two faults the case also fixes which is reported: a Volume of 1.5 beside an empty Clips list
    // gives the volume, and a missing Type comes before the empty list.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "Resources: \"audio.json\" is not valid JSON at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {R"({"Sounds": []})", "audio.json: Sounds: is not a known field"},
        {R"({"SoundSetups": [{"Volume": 1, "Clips": []}]})", "audio.json: SoundSetups[0].Type: is missing"},
        {R"({"SoundSetups": [{"Type": "Move", "Clips": []}]})",
         "audio.json: SoundSetups[0].Clips: a sound set-up needs at least one clip"},
        {R"({"SoundSetups": [{"Type": "Move", "Volume": 1.5, "Clips": []}]})",
         "audio.json: SoundSetups[0].Volume: 1.5 is outside 0 to 1"},
        {R"({"SoundSetups": [{"Type": "Move", "Clips": [{"notes": [{"instrument": {}}]}]},
                             {"Type": "Move", "Clips": [{"notes": [{"instrument": {}}]}]}]})",
         "audio.json: SoundSetups[1].Type: a second set-up of \"Move\""},
        {withNote(R"({"instrument": "flute"})"),
         "audio.json: SoundSetups[0].Clips[0].notes[0].instrument: unknown instrument \"flute\""},
        {withNote(R"({"instrument": {}, "note": "H4"})"),
         "audio.json: SoundSetups[0].Clips[0].notes[0].note: \"H4\" is not a note"},
        {withNote(R"({"instrument": {"wave": "square"}})"),
         "audio.json: SoundSetups[0].Clips[0].notes[0].instrument.wave: \"square\" is not a wave (sine, triangle, saw, "
         "pulse, noise, pink)"},
        {withNote(R"({"instrument": {"filters": [{"type": "lowpass", "cutof": 100}]}})"),
         "audio.json: SoundSetups[0].Clips[0].notes[0].instrument.filters[0].cutof: is not a known field"},
        {withNote(R"({"instrument": {"envelope": {"decay": "long"}}})"),
         "audio.json: SoundSetups[0].Clips[0].notes[0].instrument.envelope.decay: is not a number"},
        {withTrack(R"({"instrument": "k", "patterns": {"a": "x..."}, "sequence": ["a"]})"),
         "audio.json: MusicSetups[0].Clip.tracks[0].patterns.a: bar \"x...\" has 4 steps, expected 16"},
        {withTrack(R"({"instrument": "k", "patterns": {"a": "x..............."}, "sequence": ["a", "b"]})"),
         "audio.json: MusicSetups[0].Clip.tracks[0].sequence[1]: no pattern \"b\""},
        {withTrack(R"({"instrument": "k", "patterns": {}, "sequence": []})"),
         "audio.json: MusicSetups[0].Clip.tracks[0].sequence: needs at least one pattern name"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(Error(text), message);
}

TEST(AudioSetupLoader, MissingFileIsNamed) {
    std::string error;
    // The path has a directory but the expected message has only the file name, so the result does
    // not depend on where the temporary directory is. No file of this name may exist there.
    EXPECT_FALSE(AudioSetupLoader::LoadFile(std::filesystem::temp_directory_path() / "no-such-audio.json", error));
    EXPECT_EQ(error, "no-such-audio.json: cannot be read");
}
