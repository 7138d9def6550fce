// The mixer and its sources on no device at all: blocks are mixed on demand and measured.
#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace audiotest;

namespace {

constexpr float SineRms = 0.25f / 1.41421356f;  // the test tone's RMS per channel

float MaxStep(const std::vector<float>& stereo) {
    float step = 0;
    for (std::size_t i = 2; i < stereo.size(); ++i) step = std::max(step, std::fabs(stereo[i] - stereo[i - 2]));
    return step;
}

class MixerTest : public ::testing::Test {
protected:
    AudioMixer mixer;
    AudioSource source{mixer};
    AudioClipRef tone = Sine("tone", 1.0f);
};

}  // namespace

TEST_F(MixerTest, VolumeScalesTheOutputAndMuteSilencesItWhileTheClipRunsOn) {
    source.SetClip(tone);
    source.Play();
    EXPECT_NEAR(Rms(Mix(mixer, 0.2f)), SineRms, 0.002f);
    source.SetVolume(0.5f);
    const std::vector<float> half = Mix(mixer, 0.2f);
    EXPECT_NEAR(Rms(half, half.size() / 2), SineRms * 0.5f, 0.002f);

    source.SetMute(true);
    const std::vector<float> muted = Mix(mixer, 0.3f);
    EXPECT_LT(Rms(muted, muted.size() / 2), 1e-4f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    // The muted clip went on: 0.7 s of its second have gone, 0.3 s remain.
    EXPECT_GT(Rms(Mix(mixer, 0.25f)), SineRms * 0.4f);
    Mix(mixer, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, PitchResamplesTheClip) {
    source.SetClip(Sine("tone", 1.5f));
    source.Play();
    const int normal = Crossings(Mix(mixer, 0.5f));
    EXPECT_NEAR(normal, 220, 2);

    source.SetPitch(0.5f);
    EXPECT_NEAR(Crossings(Mix(mixer, 0.5f)), normal / 2, 2);
    EXPECT_NEAR(Rms(Mix(mixer, 0.5f)), SineRms, 0.01f);  // resampling keeps the level
    Mix(mixer, 0.9f);  // 0.5 s of the clip at full speed, then 1.9 s at half speed: 1.45 s played
    EXPECT_TRUE(source.IsPlaying());
    Mix(mixer, 0.2f);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(3);
    EXPECT_EQ(source.Pitch(), 1);
    source.SetPitch(0);
    source.Play();
    Mix(mixer, 2);
    EXPECT_TRUE(source.IsPlaying()) << "pitch 0 freezes the clip";
}

TEST_F(MixerTest, OneShotsOverlapEachAtItsOwnScaleAndFollowTheSourceVolume) {
    source.PlayOneShot(tone, 0.5f);
    source.PlayOneShot(tone, 0.25f);
    EXPECT_NEAR(Rms(Mix(mixer, 0.2f)), SineRms * 0.75f, 0.002f);
    source.SetVolume(0.5f);
    const std::vector<float> softer = Mix(mixer, 0.2f);
    EXPECT_NEAR(Rms(softer, softer.size() / 2), SineRms * 0.375f, 0.002f);

    source.PlayOneShot(tone, 4);  // scales above 1 play at 1
    ASSERT_EQ(source.Played().size(), 3u);
    EXPECT_EQ(source.Played()[2].Clip, "tone");
    EXPECT_FLOAT_EQ(source.Played()[2].VolumeScale, 1);
    EXPECT_TRUE(source.Played()[2].IsOneShot);
    EXPECT_EQ(mixer.BusyVoices(), 3);
    EXPECT_FALSE(source.IsPlaying()) << "one-shots are not the source's own clip";
}

TEST_F(MixerTest, PauseHoldsTheClipAndItsOneShotsSilentAndUnPauseGoesOn) {
    source.SetClip(tone);
    source.Play();
    source.PlayOneShot(tone, 1);
    Mix(mixer, 0.2f);
    source.Pause();
    const std::vector<float> paused = Mix(mixer, 2);
    EXPECT_LT(Rms(paused, static_cast<std::size_t>(0.1f * AudioMixer::SampleRate) * 2), 1e-5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(mixer.BusyVoices(), 2);

    source.UnPause();
    EXPECT_NEAR(Rms(Mix(mixer, 0.7f)), 2 * SineRms, 0.01f);  // both pick up where they were
    Mix(mixer, 0.2f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.BusyVoices(), 0);
}

TEST_F(MixerTest, PlayRestartsStopEndsEverythingLoopKeepsGoing) {
    source.SetClip(tone);
    source.Play();
    source.PlayOneShot(tone, 1);
    Mix(mixer, 0.6f);
    source.Play();  // from the start again; the one-shot goes on to its end
    Mix(mixer, 0.9f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(mixer.BusyVoices(), 1);

    source.PlayOneShot(tone, 1);
    source.Stop();
    Mix(mixer, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.BusyVoices(), 0);

    source.SetLoop(true);
    source.Play();
    const std::vector<float> looped = Mix(mixer, 2.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(Rms(looped, looped.size() * 4 / 5), SineRms, 0.005f);
}

TEST_F(MixerTest, ChangesGlideInsteadOfClicking) {
    // A sudden cut of the 0.25 tone would jump by up to 0.25; the tone's own steps stay under 0.015.
    const std::vector<std::pair<const char*, std::function<void(AudioSource&)>>> changes = {
        {"volume", [](AudioSource& s) { s.SetVolume(0); }},
        {"mute", [](AudioSource& s) { s.SetMute(true); }},
        {"pause", [](AudioSource& s) { s.Pause(); }},
        {"stop", [](AudioSource& s) { s.Stop(); }},
    };
    for (const auto& [name, change] : changes) {
        AudioMixer m;
        AudioSource s(m);
        s.SetClip(tone);
        s.Play();
        Mix(m, 0.1013f);  // stop at an arbitrary point of the wave
        change(s);
        EXPECT_LT(MaxStep(Mix(m, 0.1f)), 0.02f) << name;
    }
}

TEST_F(MixerTest, LimiterKeepsSixteenFullScaleOneShotsInsideFullScale) {
    const AudioClipRef loud = Sine("loud", 1.0f, 220, 0.99f);
    for (int i = 0; i < 16; ++i) {
        source.PlayOneShot(loud, 1);
        Mix(mixer, 0.003f);  // staggered a little, so that the sum swings
    }
    const std::vector<float> out = Mix(mixer, 0.9f);
    for (float v : out) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 1.0f) << v;
    EXPECT_GT(Rms(out), 0.3f) << "the limiter holds the level, it does not mute";
}

TEST_F(MixerTest, FullPoolTakesOverTheOldestOneShotButNeverTheSourcesClip) {
    source.SetClip(Sine("long", 5));
    source.Play();
    for (int i = 0; i < 40; ++i) {
        // Each one-shot's only owner is the mixer: its clip must live exactly as long as its voice.
        source.PlayOneShot(Sine("shot" + std::to_string(i), 0.5f), 0.1f);
        Mix(mixer, 0.005f);
    }
    EXPECT_EQ(mixer.BusyVoices(), AudioMixer::MaxVoices);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Rms(Mix(mixer, 0.1f)), SineRms * 0.5f);
    Mix(mixer, 0.5f);
    EXPECT_EQ(mixer.BusyVoices(), 1);
    EXPECT_EQ(source.Played().size(), 41u);
}

TEST_F(MixerTest, PlayRecordKeepsTheLatestStarts) {
    for (int i = 0; i < AudioSource::PlayRecordLimit + 6; ++i) source.PlayOneShot(Sine("s" + std::to_string(i), 0.01f), 0.5f);
    ASSERT_EQ(source.Played().size(), static_cast<std::size_t>(AudioSource::PlayRecordLimit));
    EXPECT_EQ(source.Played().front().Clip, "s6");
    EXPECT_EQ(source.Played().back().Clip, "s69");
}

TEST(MixerLifetime, SourcesAndMixerMayGoInEitherOrder) {
    auto mixer = std::make_unique<AudioMixer>();
    {
        AudioSource brief(*mixer);
        brief.PlayOneShot(Sine("tone", 0.5f), 1);
    }  // its voice fades out on its own
    EXPECT_LT(Rms(Mix(*mixer, 0.1f), 9600), 1e-4f);
    EXPECT_EQ(mixer->BusyVoices(), 0);

    AudioSource survivor(*mixer);
    survivor.SetClip(Sine("tone", 1));
    survivor.Play();
    mixer.reset();
    EXPECT_FALSE(survivor.IsPlaying());
    survivor.Play();  // no mixer open: recorded, silent
    EXPECT_EQ(survivor.Played().size(), 2u);
}
