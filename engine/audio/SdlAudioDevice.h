// engine/audio/SdlAudioDevice.h — the sound card through SDL: float stereo at 48 kHz, pulled by a callback.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

class AudioMixer;

class SdlAudioDevice final : public AudioDevice {
public:
    // Null with `error` set when SDL has no audio device to give (no sound card, no server).
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsReal() const override { return true; }
    void Advance(float) override {}

private:
    explicit SdlAudioDevice(AudioMixer& mixer) : mixer(mixer) {}
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& mixer;
    std::uint32_t device = 0;
};
