// audio/AudioController.h — plays the music and the game's sounds, drives haptics, and keeps
// the player's three switches (music, sound, vibration) in step with the saved settings.
// Lives for the whole run; every Part plays through PlaySound and PlayVibration.
#pragma once

#include "audio/MusicSetup.h"
#include "audio/SoundSetup.h"
#include "engine/app/RunLocal.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/platform/Haptics.h"
#include "flow/SingletonBehaviour.h"

#include <map>
#include <memory>
#include <vector>

class AudioController : public SingletonBehaviour<AudioController> {
public:
    static inline RunLocal<bool> isInitialized{false};

    // Entry to Start: a music track picked at random starts.
    void Initialize() override;
    void PlayMusic(MusicType type);
    // One random clip of the sound, at the set-up's volume times |volumeScale| (at most 1).
    void PlaySound(SoundType type, float volumeScale);
    void PlayVibration(HapticKind kind, bool isLongVibration);

    bool IsAudioEnabled() const { return isAudioEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsSoundEnabled() const { return isSoundEnabled; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    bool IsVibrationSupported() const { return isVibrationSupported; }

    // `toggle` true turns the item off.
    void MuteMusic(bool toggle);
    void MuteSound(bool toggle);
    void MuteVibration(bool toggle);
    void MuteAudio(bool toggle);
    bool ToggleMuteMusic();
    bool ToggleMuteSound();
    bool ToggleMuteAudio();
    // False and no change on a device without haptics.
    bool ToggleMuteVibration();
    void SetMusicPitch(float pitch);
    void PauseSoundEffects();
    void UnPauseSoundEffects();

    const AudioSource& MusicSource() const { return *musicAudioSource; }
    const AudioSource& SoundSource() const { return *soundAudioSource; }

    // Authored set-ups.
    std::vector<MusicSetup> musicSetups;
    std::vector<SoundSetup> soundSetups;
    int longVibrationAmount = 3;
    float longVibrationDelay = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CopySwitchesBack();
    Routine LongVibration(HapticKind kind);

    std::unique_ptr<AudioSource> musicAudioSource = std::make_unique<AudioSource>();
    std::unique_ptr<AudioSource> soundAudioSource = std::make_unique<AudioSource>();
    std::map<MusicType, MusicSetup> musicSetupsDictionary;
    std::map<SoundType, SoundSetup> soundSetupsDictionary;
    bool isAudioEnabled = true;
    bool isMusicEnabled = true;
    bool isSoundEnabled = true;
    bool isVibrationEnabled = true;
    bool isVibrationSupported = false;
    EventSubscription pauseMusicSubscription;
};
