// audio/MusicSetup.h — one music track as authored: its type, its clip and its volume.
#pragma once

#include "audio/AudioTypes.h"
#include "engine/audio/AudioClip.h"

struct MusicSetup {
    MusicType Type = MusicType::Boogie;
    AudioClipRef Clip;
    float Volume = 1;
};
