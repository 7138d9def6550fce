// engine/audio/Audio.cpp — the active mixer and device.
#include "engine/audio/Audio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace {

// Keeps the one mixer and the one device in a function-local static that Open, Close, Update and
// the queries reach through Active. Open makes the mixer first and gives the device a reference to
// it, so the device has to go before the mixer does.
struct ActiveAudio {
    std::unique_ptr<AudioMixer> mixer;
    // Declared after the mixer, because members are destroyed in reverse order: at exit the device
    // also goes first.
    std::unique_ptr<AudioDevice> device;
};

ActiveAudio& Active() {
    static ActiveAudio active;
    return active;
}

}  // namespace

bool Audio::Open(bool realDevice) {
    Close();
    ActiveAudio& a = Active();
    a.mixer = std::make_unique<AudioMixer>();
    if (realDevice) {
        std::string error;
        a.device = SdlAudioDevice::Open(*a.mixer, error);
        if (!a.device) Log::Warning("Audio: no sound device ({}); playing silently", error);
    }
    if (!a.device) a.device = std::make_unique<NullAudioDevice>(*a.mixer);
    return a.device->IsReal();
}

void Audio::Close() {
    ActiveAudio& a = Active();
    a.device.reset();  // first: the device's thread stops using the mixer
    a.mixer.reset();
}

bool Audio::IsOpen() { return Active().mixer != nullptr; }
bool Audio::IsAudible() { return Active().device && Active().device->IsReal(); }

void Audio::Update(float realDeltaSeconds) {
    ActiveAudio& a = Active();
    if (!a.mixer) return;
    // Open pairs the mixer with a device, the null one if need be, so the mixer check covers both.
    a.device->Advance(realDeltaSeconds);
    a.mixer->Collect();
}

AudioMixer* Audio::Mixer() { return Active().mixer.get(); }
AudioDevice* Audio::Device() { return Active().device.get(); }
