// engine/audio/AudioRecipeReader.h — turns the JSON of content/audio.json into recipes (schema: AudioSetupLoader.h).
#pragma once

#include "engine/audio/AudioSetupLoader.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>

// Thrown with the engine's field reader's one line ("SoundSetups[0].Volume: is not a number");
// the loader turns it into its error.
struct AudioRecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops at the first fault, throwing AudioRecipeError.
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
