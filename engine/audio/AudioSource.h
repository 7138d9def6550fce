// engine/audio/AudioSource.h — a player of clips: its own clip, and one-shots that overlap on it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <string>
#include <vector>

// A plain object owned by whoever plays through it (not a scene component). Main thread only.
// Volume, mute, pitch and pause apply at once to the clip and to every one-shot of the source.
// Without an open mixer a source keeps its state and its record of plays, and is silent; it
// joins the active mixer on its next Play or PlayOneShot.
class AudioSource {
public:
    // One start of a clip, kept so that tools and tests can see what was played.
    struct PlayRecord {
        std::string Clip;
        float VolumeScale = 1;  // 1 for Play; the one-shot's own scale otherwise
        bool IsOneShot = false;
    };
    static constexpr int PlayRecordLimit = 64;  // the most recent starts are kept

    AudioSource();                           // joins Audio::Mixer() when one is open
    explicit AudioSource(AudioMixer& mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(AudioClipRef value) { clip = std::move(value); }  // takes effect on the next Play
    const AudioClipRef& Clip() const { return clip; }

    void SetVolume(float value);  // 0..1
    float Volume() const { return volume; }
    void SetMute(bool value);
    bool Mute() const { return mute; }
    void SetPitch(float value);  // 0..1: playback speed, 0.5 an octave lower, 0 frozen
    float Pitch() const { return pitch; }
    void SetLoop(bool value);  // the source's own clip only; one-shots never loop
    bool Loop() const { return loop; }

    void Play();  // the clip from its start, replacing the one playing; one-shots go on
    void Stop();  // the clip and every one-shot
    // True from Play until Stop or the clip's end (never ends while looping); pausing keeps it.
    bool IsPlaying() const;

    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);  // scale 0..1

    void Pause();    // the clip and the one-shots hold their place, silent
    void UnPause();  // they go on from where they were
    bool IsPaused() const { return paused; }

    const std::vector<PlayRecord>& Played() const { return played; }

    // Called by the mixer when it goes away.
    void DetachFromMixer();

private:
    bool Attach();
    void SendParameters();
    void Record(const AudioClip& played, float volumeScale, bool isOneShot);

    AudioMixer* mixer = nullptr;
    int slot = -1;
    AudioClipRef clip;
    AudioMixer::VoiceHandle mainVoice;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool paused = false;
    std::vector<PlayRecord> played;
};
