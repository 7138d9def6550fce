// engine/audio/AudioDevice.h — where the mixer's output goes: a sound card, or nowhere.
#pragma once

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // True when a sound card plays the mix; false for the headless null device.
    virtual bool IsReal() const = 0;
    // Main thread, once per frame with the real (unscaled) frame time in seconds. A sound card
    // pulls audio on its own thread and ignores this; the null device moves playback on by it.
    virtual void Advance(float seconds) = 0;
};
