// The clip cache on a real folder: what one run keeps the next reads back sample for sample, and
// other recipes, a damaged file or no folder make the clips anew.
#include "engine/audio/AudioClipCache.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Renders a small set of recipes and compares the result with what the clip cache holds on disk.
// Parsed turns the text into recipes carrying a key, Render makes the library and leaves it in the
// cache under that key, and Load gives it back when asked with the same key. The cache's folder is
// static state, so the fixture points it at a temporary folder before each test and clears it
// afterwards.
const char* Recipes = R"({
  "Instruments": {"blip": {"wave": "triangle", "envelope": {"decay": 0.1, "sustain": 0}}},
  "MusicSetups": [{"Type": "Chill", "Volume": 0.4, "Clip": {"tempo": 240, "bars": 1,
      "tracks": [{"instrument": "blip", "patterns": {"a": "x.x.x.x.x.x.x.x."}, "sequence": ["a"]}]}}],
  "SoundSetups": [{"Type": "Score", "Volume": 0.6, "Clips": [
      {"notes": [{"instrument": "blip", "note": "C6"}]},
      {"stereo": true, "notes": [{"instrument": {"wave": "sine"}, "note": 880, "length": 0.05}]}]}]
})";

// A failed parse is recorded as a test failure and yields empty recipes, so the caller never reads
// an empty optional.
AudioRecipes Parsed(const std::string& text = Recipes) {
    std::string error;
    auto recipes = AudioSetupLoader::Parse(text, "audio.json", error);
    EXPECT_TRUE(recipes) << error;
    return recipes.value_or(AudioRecipes{});
}

// Compares music and sounds by the same steps, with samples equal exactly and not just nearly.
// Sizes are asserted before anything is indexed; a failed ASSERT leaves this function only, and
// the calling test goes on.
void ExpectSame(const AudioLibrary& a, const AudioLibrary& b) {
    for (const auto& lists : {std::pair{&a.Music, &b.Music}, std::pair{&a.Sounds, &b.Sounds}}) {
        ASSERT_EQ(lists.first->size(), lists.second->size());
        for (size_t s = 0; s < lists.first->size(); ++s) {
            const AudioSetup& x = (*lists.first)[s];
            const AudioSetup& y = (*lists.second)[s];
            EXPECT_EQ(x.Type, y.Type);
            EXPECT_EQ(x.Volume, y.Volume);
            ASSERT_EQ(x.Clips.size(), y.Clips.size());
            for (size_t c = 0; c < x.Clips.size(); ++c) {
                EXPECT_EQ(x.Clips[c]->Name(), y.Clips[c]->Name());
                EXPECT_EQ(x.Clips[c]->Channels(), y.Clips[c]->Channels());
                EXPECT_EQ(x.Clips[c]->Samples(), y.Clips[c]->Samples()) << x.Clips[c]->Name();
            }
        }
    }
}

class ClipCache : public ::testing::Test {
protected:
    void SetUp() override {
        AudioClipCache::SetFolder(folder.Path());
        Log::SetConsoleThreshold(LogLevel::Error);
    }
    void TearDown() override {
        AudioClipCache::SetFolder({});
        Log::SetConsoleThreshold(LogLevel::Warning);
    }
    std::filesystem::path File() const { return folder / "audio_clips.bin"; }

    TempFolder folder;
};

}  // namespace

TEST_F(ClipCache, ARunReadsWhatTheLastOneMadeFromTheSameRecipes) {
    const AudioRecipes recipes = Parsed();
    const AudioLibrary made = AudioSetupLoader::Render(recipes);
    // The test has not called Store, so the file can only come from Render itself.
    ASSERT_TRUE(std::filesystem::exists(File()));
    const std::optional<AudioLibrary> kept = AudioClipCache::Load(recipes.Key);
    ASSERT_TRUE(kept);
    ExpectSame(made, *kept);

    // Render takes the kept clips as they are: a library stored under the key comes back.
    AudioLibrary standIn = made;
    // The recipes say 0.6, so a volume of 0.25 after the next Render shows that the clips were
    // read and not made again.
    standIn.Sounds[0].Volume = 0.25f;
    ASSERT_TRUE(AudioClipCache::Store(recipes.Key, standIn));
    EXPECT_EQ(AudioSetupLoader::Render(recipes).Sounds[0].Volume, 0.25f);
}

TEST_F(ClipCache, OtherRecipesADamagedFileOrNoFolderMakeTheClipsAnew) {
    const AudioRecipes recipes = Parsed();
    const AudioLibrary made = AudioSetupLoader::Render(recipes);
    // The first "0.6" in the text is the Score setup's Volume, so this one number is all that
    // differs, and it is enough to change the key.
    const AudioRecipes edited = Parsed(std::string(Recipes).replace(std::string(Recipes).find("0.6"), 3, "0.7"));
    EXPECT_NE(edited.Key, recipes.Key);
    EXPECT_FALSE(AudioClipCache::Load(edited.Key)) << "kept for other recipes";
    EXPECT_EQ(AudioSetupLoader::Render(edited).Sounds[0].Volume, 0.7f);
    EXPECT_TRUE(AudioClipCache::Load(edited.Key)) << "the new clips replace the old";

    const auto size = std::filesystem::file_size(File());
    std::filesystem::resize_file(File(), size / 2);
    EXPECT_FALSE(AudioClipCache::Load(edited.Key)) << "cut short";
    EXPECT_FALSE(std::filesystem::exists(File())) << "a damaged file goes";
    std::ofstream(File(), std::ios::binary) << "SPLCLIPS" << std::string(8, '\0') << std::string(64, '\xff');
    EXPECT_FALSE(AudioClipCache::Load(0)) << "absurd counts";
    // With no usable file left, Render has to work from the recipes, and the samples must equal
    // those of the first rendering.
    ExpectSame(AudioSetupLoader::Render(recipes), made);
    EXPECT_TRUE(AudioClipCache::Load(recipes.Key));

    // An empty path turns the cache off: Load finds nothing and Store reports false, even for a
    // key and library that worked before.
    AudioClipCache::SetFolder({});
    EXPECT_FALSE(AudioClipCache::Load(recipes.Key));
    EXPECT_FALSE(AudioClipCache::Store(recipes.Key, made));
}
