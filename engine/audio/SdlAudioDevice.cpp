// engine/audio/SdlAudioDevice.cpp — opens SDL's audio device and feeds it from the mixer.
#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundLibraryLog.h"

#include <SDL.h>

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    SoundLibraryLog::Capture();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> result(new SdlAudioDevice(mixer));
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::Channels;
    wanted.samples = 512;  // about 11 ms: low latency for effects, wide margin against underruns
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = result.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    result->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (result->device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(result->device, 0);
    return result;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback to return, so the mixer is no longer touched after this.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::Channels);
    device->mixer.Render(reinterpret_cast<float*>(stream), frames);
}
