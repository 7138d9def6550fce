// The audio controller: volumes, switches and their rules, haptic pulses.
#include "audio/AudioController.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordingHaptics.h"
#include "flow/GameController.h"
#include "publishing/NimboWrapper.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

// Runs a real audio controller beside a game controller and reads back what its sources and the
// haptics recorded, with a temporary folder as the store. SetUp opens the store, the recording
// haptics and audio before any scene exists; each test then calls Started, which authors the
// set-ups, writes the saved vibration switch and runs the first frame. Tests act on the controller
// or on the services' static flag and event, then check sources, pulses and saved switches.
AudioClipRef Tone(const std::string& name) { return std::make_shared<AudioClip>(name, 1, std::vector<float>(480, 0.25f)); }

// Keeps the frame number of each pulse beside the base's record, so that gaps between pulses can
// be measured in frames.
struct PulseLog : RecordingHaptics {
    std::vector<int> frames;
    void Play(HapticKind kind) override {
        RecordingHaptics::Play(kind);
        frames.push_back(Time::FrameCount());
    }
};

}  // namespace

class AudioControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        Haptics::SetActive(&haptics);
        Audio::Open(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The active haptics object is a member of this fixture, so the pointer is cleared before
        // the fixture is destroyed.
        Haptics::SetActive(nullptr);
        Audio::Close();
        Preferences::Close();
    }

    // A scene with the game controller and an audio controller whose set-ups are authored
    // before its creation hook runs, then one frame so that it has started.
    void Build() {
        World::ConstructionScope scene;
        game = GameObject::Create("Game")->AddComponent<GameController>();
        audio = GameObject::Create("Audio")->AddComponent<AudioController>();
        audio->musicSetups = {{MusicType::Boogie, Tone("Boogie"), 0.5f}};
        audio->soundSetups = {{SoundType::Move, {Tone("Move_0")}, 0.5f}, {SoundType::Score, {Tone("Score_0")}, 0.8f}};
    }
    // The audio controller reads the switches when it starts, on the first frame.
    void Started(bool vibrationSaved = true) {
        Build();
        // Written after Build, which creates the game controller, and before the frame on which
        // the audio controller reads it.
        game->SaveSettings().IsVibrationEnabled = vibrationSaved;
        Frames(1);
    }

    TempFolder folder;
    PulseLog haptics;
    GameController* game = nullptr;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, SoundVolumeIsTheSetUpsTimesTheClampedScaleMagnitude) {
    Started();
    audio->PlaySound(SoundType::Move, -0.4f);
    audio->PlaySound(SoundType::Score, 3);
    audio->PlaySound(SoundType::RaceStart, 1);  // no set-up: skipped
    const auto& played = audio->SoundSource().Played();
    ASSERT_EQ(played.size(), 2u);
    // The sign is dropped: 0.5 times 0.4 gives 0.2. For Score the scale 3 is cut to 1, which
    // leaves the set-up's own 0.8.
    EXPECT_FLOAT_EQ(played[0].VolumeScale, 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(played[1].VolumeScale, 0.8f);
}

TEST_F(AudioControllerTest, NothingStartsWhileTheServicesCoverTheGame) {
    Started();
    // The flag is static and outlives the test, so it goes back to true below, before the second
    // Initialize shows that the same call now starts the music.
    NimboWrapper::shouldPlayMusic = false;
    audio->PlaySound(SoundType::Score, 1);
    audio->Initialize();
    NimboWrapper::shouldPlayMusic = true;
    EXPECT_TRUE(audio->SoundSource().Played().empty());
    EXPECT_FALSE(audio->MusicSource().IsPlaying());
    audio->Initialize();
    EXPECT_TRUE(audio->MusicSource().IsPlaying());
    EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 0.5f);
}

TEST_F(AudioControllerTest, MutingMusicKeepsAudioOnUntilSoundGoesToo) {
    Started();
    audio->MuteMusic(true);
    EXPECT_TRUE(audio->IsAudioEnabled());
    EXPECT_TRUE(audio->MusicSource().Mute());
    audio->MuteSound(true);
    EXPECT_FALSE(audio->IsAudioEnabled());
    EXPECT_FALSE(game->SaveSettings().IsMusicEnabled);
    EXPECT_FALSE(game->SaveSettings().IsSoundEnabled);
    // Toggling returns the new state, and sound alone is enough to turn audio on again while music
    // stays muted.
    EXPECT_TRUE(audio->ToggleMuteSound());
    EXPECT_TRUE(audio->IsAudioEnabled());
}

TEST_F(AudioControllerTest, WithoutHapticsVibrationStaysOffAndCannotBeToggled) {
    // Set before the start, with the saved switch on, so that the missing support is what turns
    // vibration off.
    haptics.Supported = false;
    Started(true);
    EXPECT_FALSE(audio->IsVibrationEnabled());
    EXPECT_FALSE(audio->ToggleMuteVibration());
    EXPECT_FALSE(game->SaveSettings().IsVibrationEnabled) << "the switch stays as it was at start-up";
    audio->PlayVibration(HapticKind::HeavyImpact, false);
    EXPECT_TRUE(haptics.Played.empty());
}

TEST_F(AudioControllerTest, ALongVibrationIsThreePulsesATenthOfASecondApart) {
    Started(true);
    ASSERT_TRUE(audio->IsVibrationEnabled());
    audio->PlayVibration(HapticKind::HeavyImpact, true);
    // Two gaps of 6 frames need 12, so 30 frames would also show a fourth pulse at the same
    // spacing.
    Frames(30);
    EXPECT_THAT(haptics.Played, ::testing::ElementsAre(HapticKind::HeavyImpact, HapticKind::HeavyImpact, HapticKind::HeavyImpact));
    ASSERT_EQ(haptics.frames.size(), 3u);
    EXPECT_EQ(haptics.frames[1] - haptics.frames[0], 6);  // 0.1 s at 60 frames a second
    EXPECT_EQ(haptics.frames[2] - haptics.frames[1], 6);
}

TEST_F(AudioControllerTest, TheServicesPausingMusicPausesBothSources) {
    Started();
    audio->Initialize();
    NimboWrapper::PauseGameMusicEvent().Raise(true);
    EXPECT_TRUE(audio->MusicSource().IsPaused());
    EXPECT_TRUE(audio->SoundSource().IsPaused());
    NimboWrapper::PauseGameMusicEvent().Raise(false);
    EXPECT_FALSE(audio->MusicSource().IsPaused());
}
