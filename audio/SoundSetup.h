// audio/SoundSetup.h — one sound effect as authored: its type, its clip variants and volume.
#pragma once

#include "audio/AudioTypes.h"
#include "engine/audio/AudioClip.h"

#include <vector>

struct SoundSetup {
    SoundType Type = SoundType::Move;
    std::vector<AudioClipRef> Clips;
    float Volume = 1;

    // One of the variants, picked uniformly at random on every call; null without clips.
    AudioClipRef Clip() const;
};
