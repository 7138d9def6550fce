// engine/audio/AudioSource.cpp — source state on the main thread, forwarded to the mixer.
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include <algorithm>

// Holds playback state on the main thread and passes it to the mixer under the slot given at
// registration. Setters store first and then send the whole set, so without a mixer the values
// wait until Attach sends them. Play and PlayOneShot record the start, attach, then start a voice;
// only Play's voice is remembered, in mainVoice.
AudioSource::AudioSource() {
    if (AudioMixer* active = Audio::Mixer()) {
        mixer = active;
        slot = mixer->RegisterSource(this);
    }
    played.reserve(PlayRecordLimit);
}

AudioSource::AudioSource(AudioMixer& mixer_) : mixer(&mixer_) {
    slot = mixer->RegisterSource(this);
    played.reserve(PlayRecordLimit);
}

AudioSource::~AudioSource() {
    if (mixer) mixer->UnregisterSource(slot);
}

// Clearing the pointer keeps the destructor from calling a mixer that is gone. Volume, pitch and
// the flags stay, so a later Attach can bring them to another mixer.
void AudioSource::DetachFromMixer() {
    mixer = nullptr;
    slot = -1;
    mainVoice = {};
}

bool AudioSource::Attach() {
    if (!mixer) {
        mixer = Audio::Mixer();
        if (!mixer) return false;
        slot = mixer->RegisterSource(this);
    }
    // A negative slot means there is nothing to play on; the caller then leaves the voice
    // unstarted.
    if (slot < 0) return false;
    SendParameters();
    return true;
}

void AudioSource::SendParameters() {
    if (mixer) mixer->SetSourceParameters(slot, volume, pitch, mute, paused, loop);
}

void AudioSource::Record(const AudioClip& started, float volumeScale, bool isOneShot) {
    // At the limit the oldest record makes room, so the list stays in order of play.
    if (played.size() == PlayRecordLimit) played.erase(played.begin());
    played.push_back({started.Name(), volumeScale, isOneShot});
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    SendParameters();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    SendParameters();
}

void AudioSource::SetPitch(float value) {
    pitch = std::clamp(value, 0.0f, 1.0f);
    SendParameters();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    SendParameters();
}

void AudioSource::Play() {
    if (!clip) return;
    Record(*clip, 1, false);
    // Playing again starts afresh, as a player expects after a pause.
    paused = false;
    if (!Attach()) return;
    // The old voice is stopped before its handle is overwritten; afterwards it could no longer be
    // addressed alone.
    mixer->StopVoice(mainVoice);
    mainVoice = mixer->StartVoice(slot, clip, 1, true);
}

void AudioSource::Stop() {
    paused = false;
    SendParameters();
    if (mixer) mixer->StopSourceVoices(slot);
    mainVoice = {};
}

bool AudioSource::IsPlaying() const { return mixer && mixer->IsVoicePlaying(mainVoice); }

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot) return;
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Recorded before attaching, so a start counts even when no mixer is open. The pause flag is
    // left as it is, unlike in Play.
    Record(*oneShot, volumeScale, true);
    if (Attach()) mixer->StartVoice(slot, std::move(oneShot), volumeScale, false);
}

void AudioSource::Pause() {
    paused = true;
    SendParameters();
}

void AudioSource::UnPause() {
    paused = false;
    SendParameters();
}
