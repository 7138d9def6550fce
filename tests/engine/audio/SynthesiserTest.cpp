// The synthesiser: what its patches sound like, its loops' seams, and every clip the game ships.
#include "AudioTestClips.h"
#include "engine/audio/AudioSetupLoader.h"
#include "engine/audio/Synthesiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace audiotest;

namespace {

// Renders small recipes and measures the samples: pitch by counting upward zero crossings, level
// by peak and RMS, and clicks by holding the jump between a loop's last and first sample against
// the steps inside it. Note and Sound build the recipes, and Channel takes one channel out of the
// interleaved data so the measures work on mono and stereo clips alike. The last test applies the
// same measures to the audio.json found through SPLASHDOWN_CONTENT_DIR, so an edit to that file
// can fail it just as a change to the synthesiser can.
SynthNote Note(SynthPatch patch, double start, double length, float frequency = 440) {
    SynthNote n;
    n.Patch = std::make_shared<SynthPatch>(std::move(patch));
    n.Start = start;
    n.Length = length;
    n.Frequency = frequency;
    return n;
}

// The range counts frames, not samples, and a negative `to` means the end of the clip. Frame i of
// channel 1 in a stereo clip is read at 2 * i + 1. Nothing clamps the range, so callers must stay
// within Frames().
std::vector<float> Channel(const AudioClip& clip, int channel, long from = 0, long to = -1) {
    if (to < 0) to = clip.Frames();
    std::vector<float> out;
    for (long i = from; i < to; ++i) out.push_back(clip.Data()[i * clip.Channels() + channel]);
    return out;
}

// Over one second the count equals the frequency. A tone that begins at or above zero gets no
// count for that first rise, which is one reason the callers allow a margin of 3.
int UpwardCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

// The largest step between neighbouring samples that is not rare: a click stands far above it.
float TypicalLargeStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Picks the step that 99.9 % of the others do not exceed, without sorting the whole list. For
    // 96000 samples there are 95999 steps and index 95903 is taken, which leaves 95 above it, so a
    // lone click cannot raise the result. At least two samples are needed, or there is no step to
    // pick.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    return steps[steps.size() * 999 / 1000];
}

SoundRecipe Sound(std::vector<SynthNote> notes) {
    SoundRecipe r;
    r.Notes = std::move(notes);
    return r;
}

}  // namespace

TEST(Synthesiser, WavesPlayTheirNotesPitchAndSweepsGlide) {
    for (SynthWave wave : {SynthWave::Sine, SynthWave::Triangle, SynthWave::Saw, SynthWave::Pulse}) {
        SynthPatch p;
        p.Wave = wave;
        const AudioClipRef clip = Synthesiser::RenderSound("tone", Sound({Note(p, 0, 1)}));
        EXPECT_NEAR(UpwardCrossings(Channel(*clip, 0, 0, AudioClip::SampleRate)), 440, 3) << static_cast<int>(wave);
    }
    SynthPatch sweep;
    sweep.SweepSemitones = 12;
    sweep.SweepTime = 0.5f;
    const AudioClipRef clip = Synthesiser::RenderSound("sweep", Sound({Note(sweep, 0, 1, 220)}));
    // The 12 semitones take 220 Hz up an octave in the first 0.5 s, and half a second at 440 Hz
    // has 220 crossings.
    EXPECT_NEAR(UpwardCrossings(Channel(*clip, 0, 24000, 48000)), 220, 3) << "440 Hz once the sweep is done";
    const int early = UpwardCrossings(Channel(*clip, 0, 0, 12000));  // gliding from 220 towards 311 Hz
    // A quarter of a second at a flat 220 Hz would count 55 and at a steady 311 Hz about 78, so
    // the two limits shut out a sweep that never starts as well as one that jumps ahead.
    EXPECT_GT(early, 56);
    EXPECT_LT(early, 77);
}

TEST(Synthesiser, SoundsStartAndEndInSilenceAtTheirPeak) {
    SynthPatch pluck;
    pluck.Wave = SynthWave::Saw;
    pluck.Envelope = {0, 0.3f, 0, 0.1f};
    SoundRecipe recipe = Sound({Note(pluck, 0, 0.1), Note(pluck, 0.05, 0.1, 660)});
    recipe.Echo.Mix = 0.3f;
    recipe.Echo.Delay = 0.1f;
    recipe.Peak = 0.7f;
    const AudioClipRef clip = Synthesiser::RenderSound("pluck", recipe);
    const std::vector<float> s = clip->Samples();
    // Two overlapping notes and an echo add up to some other level, yet the clip has to come out
    // at the recipe's own peak.
    EXPECT_NEAR(Peak(s), 0.7f, 1e-4f);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::fabs(s.back()), 1e-5f);
    // The later note is held until 0.15 s, so a clip longer than 0.35 s must have kept its tail.
    EXPECT_GT(clip->Length(), 0.35f) << "the echo rings on";
    EXPECT_LT(clip->Length(), 2.0f) << "trailing silence is trimmed";
    // The samples are compared for exact equality, so a render may not depend on anything left
    // behind by the one before it.
    EXPECT_EQ(Synthesiser::RenderSound("again", recipe)->Samples(), s) << "the same recipe gives the same clip";
}

TEST(Synthesiser, LoopIsExactlyItsLengthAndWhatRingsPastTheEndOpensIt) {
    SynthPatch pad;
    pad.Wave = SynthWave::Triangle;
    pad.Envelope = {0.05f, 1, 1, 0.8f};
    MusicRecipe loop;
    loop.Length = 2.0;
    // The note runs from 1.5 s to 2.5 s in a loop of 2 s, so its last half second has to be folded
    // onto the start.
    loop.Notes = {Note(pad, 1.5, 1.0, 330)};  // held across the end and released after it
    loop.Notes[0].Reverb = 0.5f;
    loop.Reverb.Mix = 0.5f;
    const AudioClipRef clip = Synthesiser::RenderMusic("loop", loop);
    ASSERT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Frames(), 2 * AudioClip::SampleRate);
    const std::vector<float> left = Channel(*clip, 0);
    // No note begins in this first quarter of a second, so it would be silent if the overhang were
    // cut off.
    EXPECT_GT(Rms(Channel(*clip, 0, 0, 12000)), 0.1f) << "the held note goes on at the start";
    // Played round, the end runs into the start like any other pair of neighbouring samples.
    EXPECT_LE(std::fabs(left.front() - left.back()), TypicalLargeStep(left) * 1.5f);
}

TEST(Synthesiser, EveryClipOfTheGameIsAudibleWithinFullScaleAndJoinsWithoutAClick) {
    std::string error;
    const char* dir = std::getenv("SPLASHDOWN_CONTENT_DIR");
    // Stops here when the variable is not set, because a path cannot be built from a null pointer.
    ASSERT_NE(dir, nullptr);
    const auto library = AudioSetupLoader::LoadFile(std::filesystem::path(dir) / "audio.json", error);
    ASSERT_TRUE(library) << error;

    std::set<std::string> music, sounds;
    for (const AudioSetup& s : library->Music) music.insert(s.Type);
    for (const AudioSetup& s : library->Sounds) sounds.insert(s.Type);
    // Compares whole sets, so a set-up added to or removed from audio.json needs the same change
    // here.
    EXPECT_EQ(music, (std::set<std::string>{"Boogie", "Chill", "Surf"}));
    EXPECT_EQ(sounds, (std::set<std::string>{"Move", "Collision", "Landing", "Grunt", "SpeedBooster", "WaterRamp", "Score",
                                             "RaceStart", "RaceFinish", "RaceOver", "RaceVictory", "UIClick", "UICancel"}));

    for (const AudioSetup& setup : library->Music) {
        const AudioClip& clip = *setup.Clips[0];
        EXPECT_GE(clip.Length(), 20.0f) << clip.Name();
        EXPECT_LE(clip.Length(), 40.0f) << clip.Name();
        EXPECT_LT(setup.Volume, 0.6f) << clip.Name() << ": music sits under the effects";
        // Each channel is checked by itself, since a jump in one would not show in the other.
        for (int c = 0; c < 2; ++c) {
            const std::vector<float> s = Channel(clip, c);
            EXPECT_LE(std::fabs(s.front() - s.back()), TypicalLargeStep(s)) << clip.Name() << " channel " << c;
        }
    }
    // Going by the address of the list lets one loop cover both kinds and still tell them apart
    // below: sounds must begin and end near silence, while music only has to join up with itself.
    for (const auto* list : {&library->Music, &library->Sounds}) {
        for (const AudioSetup& setup : *list) {
            for (const AudioClipRef& clip : setup.Clips) {
                const std::vector<float>& s = clip->Samples();
                EXPECT_GT(Peak(s), 0.5f) << clip->Name();
                EXPECT_LT(Peak(s), 1.0f) << clip->Name();
                // Needed beside the peak checks: Peak goes through std::max, which keeps the old
                // value when compared with a NaN, so a clip with NaNs in it could still pass
                // those.
                EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << clip->Name();
                if (list == &library->Sounds) {
                    EXPECT_LT(std::fabs(s.front()), 1e-3f) << clip->Name();
                    EXPECT_LT(std::fabs(s.back()), 1e-3f) << clip->Name();
                    EXPECT_LT(clip->Length(), 4.0f) << clip->Name();
                }
            }
        }
    }
}
