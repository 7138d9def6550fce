// engine/audio/Synthesiser.h — turns recipes into clips: one-shot sounds and seamless music loops.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

#include <string>

// Pure functions of their recipe (noise is seeded), safe to call from several threads at once.
class Synthesiser {
public:
    // A one-shot: silent at both ends, trimmed of trailing silence, scaled to the recipe's peak.
    static AudioClipRef RenderSound(std::string name, const SoundRecipe& recipe);
    // A stereo loop of exactly the recipe's length whose end runs on into its start.
    static AudioClipRef RenderMusic(std::string name, const MusicRecipe& recipe);
};
