// audio/AudioController.cpp — music, sounds, switches and haptics.
#include "audio/AudioController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "publishing/NimboWrapper.h"

#include <algorithm>
#include <cmath>

// Plays music and sounds, drives vibration and holds the player's switches. Awake copies the
// authored set-ups into maps keyed by type, Start applies the saved switches, and PlayMusic and
// PlaySound look up a set-up and hand it to their own source. Muting music or sound keeps three
// things in step: the source, the flags here and the settings held by GameController. A set-up
// without clips gives null, on which PlaySound stays silent.
AudioClipRef SoundSetup::Clip() const {
    if (Clips.empty()) return nullptr;
    return Clips[Random::Range(0, static_cast<int>(Clips.size()))];
}

void AudioController::Awake() {
    SingletonBehaviour<AudioController>::Awake();
    if (isInitialized) return;
    for (const MusicSetup& m : musicSetups) {
        // emplace keeps the first set-up of a type and drops a later one. The map holds copies, so
        // changes to musicSetups after Awake do not reach PlayMusic.
        if (!musicSetupsDictionary.emplace(m.Type, m).second) Log::Error("AudioController: two music set-ups of one type");
    }
    for (const SoundSetup& s : soundSetups) {
        if (!soundSetupsDictionary.emplace(s.Type, s).second) Log::Error("AudioController: two sound set-ups of one type");
        if (s.Clips.empty()) Log::Error("AudioController: a sound set-up without clips");
    }
    isInitialized = true;
    // The handler tests a Ref rather than using `this`, so a pause raised after this component is
    // gone does nothing.
    Ref<AudioController> self = this;
    pauseMusicSubscription = NimboWrapper::PauseGameMusicEvent().Add([self](bool pause) {
        if (!self) return;
        if (pause) {
            self->PauseSoundEffects();
        } else {
            self->UnPauseSoundEffects();
        }
    });
}

void AudioController::OnDestroy() {
    if (IsTheInstance()) NimboWrapper::PauseGameMusicEvent().Remove(pauseMusicSubscription);
}

void AudioController::Start() {
    isVibrationSupported = Haptics::Active().IsSupported();
    if (isVibrationSupported) Log::Info("Haptics supported on this device (gamepad rumble).");
    if (GameController* game = GameController::Instance()) {
        // The switches are read before the first mute call. MuteMusic ends in CopySwitchesBack,
        // which writes into these same settings and would replace a saved "sound off" with the
        // default "on".
        const ::SaveSettings& saved = game->SaveSettings();
        isMusicEnabled = saved.IsMusicEnabled;
        isSoundEnabled = saved.IsSoundEnabled;
        isVibrationEnabled = isVibrationSupported && saved.IsVibrationEnabled;
    }
    MuteMusic(!isMusicEnabled);
    MuteSound(!isSoundEnabled);
    CopySwitchesBack();
}

void AudioController::Initialize() {
    if (musicSetups.empty()) return;
    // The number drawn is used as a MusicType value, not as a position in musicSetups; a value
    // with no set-up makes PlayMusic return without starting a track.
    PlayMusic(static_cast<MusicType>(Random::Range(0, static_cast<int>(musicSetups.size()))));
}

void AudioController::PlayMusic(MusicType type) {
    if (!NimboWrapper::shouldPlayMusic) return;
    auto it = musicSetupsDictionary.find(type);
    if (it == musicSetupsDictionary.end()) return;
    musicAudioSource->SetVolume(it->second.Volume);
    musicAudioSource->SetClip(it->second.Clip);
    musicAudioSource->SetLoop(true);
    musicAudioSource->Play();
}

void AudioController::PlaySound(SoundType type, float volumeScale) {
    if (!NimboWrapper::shouldPlayMusic) return;
    auto it = soundSetupsDictionary.find(type);
    if (it == soundSetupsDictionary.end()) return;
    AudioClipRef clip = it->second.Clip();
    if (!clip) return;
    // The sign of volumeScale is dropped, and it can only lower the volume: with a set-up volume
    // of 0.8, -0.5 plays at 0.4 and 3 plays at 0.8.
    soundAudioSource->PlayOneShot(std::move(clip), it->second.Volume * std::clamp(std::fabs(volumeScale), 0.0f, 1.0f));
}

void AudioController::MuteMusic(bool toggle) {
    musicAudioSource->SetMute(toggle);
    isMusicEnabled = !toggle;
    // isAudioEnabled stays true while music or sound is on: with both on, muting music leaves it
    // true, and muting sound as well clears it.
    if (toggle && !isSoundEnabled) isAudioEnabled = false;
    if (!toggle) isAudioEnabled = true;
    CopySwitchesBack();
}

void AudioController::MuteSound(bool toggle) {
    soundAudioSource->SetMute(toggle);
    isSoundEnabled = !toggle;
    if (toggle && !isMusicEnabled) isAudioEnabled = false;
    if (!toggle) isAudioEnabled = true;
    CopySwitchesBack();
}

void AudioController::MuteVibration(bool toggle) {
    isVibrationEnabled = !toggle;
    CopySwitchesBack();
}

void AudioController::MuteAudio(bool toggle) {
    MuteMusic(toggle);
    MuteSound(toggle);
    isAudioEnabled = !toggle;
    CopySwitchesBack();
}

bool AudioController::ToggleMuteMusic() {
    MuteMusic(isMusicEnabled);
    return isMusicEnabled;
}

bool AudioController::ToggleMuteSound() {
    MuteSound(isSoundEnabled);
    return isSoundEnabled;
}

// With music off and sound on, audio counts as on, so the first call turns both off and the next
// turns both on, music included.
bool AudioController::ToggleMuteAudio() {
    MuteAudio(isAudioEnabled);
    return isAudioEnabled;
}

bool AudioController::ToggleMuteVibration() {
    if (!isVibrationSupported) return false;
    MuteVibration(isVibrationEnabled);
    return isVibrationEnabled;
}

void AudioController::SetMusicPitch(float pitch) { musicAudioSource->SetPitch(std::clamp(pitch, 0.0f, 1.0f)); }

void AudioController::PauseSoundEffects() {
    musicAudioSource->Pause();
    soundAudioSource->Pause();
}

void AudioController::UnPauseSoundEffects() {
    musicAudioSource->UnPause();
    soundAudioSource->UnPause();
}

void AudioController::CopySwitchesBack() {
    GameController* game = GameController::Instance();
    if (!game) return;
    game->SaveSettings().IsMusicEnabled = isMusicEnabled;
    game->SaveSettings().IsSoundEnabled = isSoundEnabled;
    game->SaveSettings().IsVibrationEnabled = isVibrationEnabled;
}

void AudioController::PlayVibration(HapticKind kind, bool isLongVibration) {
    Log::Info("Playing Haptics");
    // Both flags are tested because MuteVibration(false) sets the first even on a device without
    // haptics.
    if (!isVibrationEnabled || !isVibrationSupported) return;
    Log::Info("Haptics with enabled: {}, supported: {}", isVibrationEnabled ? "True" : "False",
              isVibrationSupported ? "True" : "False");
    if (isLongVibration) {
        Log::Info("Playing long haptics");
        StartRoutine(LongVibration(kind));
    } else {
        Log::Info("Playing short haptics");
        Haptics::Active().Play(kind);
    }
}

Routine AudioController::LongVibration(HapticKind kind) {
    // With 3 pulses and a delay of 0.1, they start at about 0, 0.1 and 0.2 seconds, and the
    // routine ends after one more wait.
    for (int pulse = 0; pulse < longVibrationAmount; ++pulse) {
        Haptics::Active().Play(kind);
        co_await Seconds(longVibrationDelay);
    }
}
