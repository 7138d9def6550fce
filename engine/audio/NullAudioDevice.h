// engine/audio/NullAudioDevice.h — the headless device: no sound, but playback moves on with time.
#pragma once

#include "engine/audio/AudioDevice.h"

class AudioMixer;

// Sources keep their full state and clips end when their time is up, so game logic and tests
// see the same IsPlaying as with a sound card. Tests that want samples call AudioMixer::Render.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(AudioMixer& mixer) : mixer(mixer) {}
    bool IsReal() const override { return false; }
    void Advance(float seconds) override;

private:
    AudioMixer& mixer;
    double pendingFrames = 0;
};
