// engine/audio/AudioRecipeReader.h — turns the JSON of content/audio.json into recipes (schema: AudioSetupLoader.h).
#pragma once

#include "engine/audio/AudioSetupLoader.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

// Throws JsonFieldError naming the field.
class AudioRecipeReader {
public:
    AudioRecipes Read(const nlohmann::json& root);

private:
    SynthPatchRef Patch(const nlohmann::json& value, const std::string& path) const;
    SynthPatchRef Instrument(const nlohmann::json& value, const std::string& path) const;
    SoundRecipe Sound(const nlohmann::json& value, const std::string& path) const;
    MusicRecipe Music(const nlohmann::json& value, const std::string& path) const;
    void Track(const nlohmann::json& value, const std::string& path, int bars,
               int stepsPerBar, double stepSeconds, float swing, std::uint32_t seed, MusicRecipe& out) const;

    std::map<std::string, SynthPatchRef, std::less<>> instruments;
};
