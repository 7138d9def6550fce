// engine/audio/NullAudioDevice.cpp — advances the mixer's voices without producing sound.
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixer.h"

// Converts elapsed seconds to whole mixer frames and carries the fraction to the next call, so
// short steps add up without loss.
void NullAudioDevice::Advance(float seconds) {
    if (!(seconds > 0)) return;
    pendingFrames += static_cast<double>(seconds) * AudioMixer::SampleRate;
    const int frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    if (frames > 0) mixer.Advance(frames);
}
