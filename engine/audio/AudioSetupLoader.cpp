// engine/audio/AudioSetupLoader.cpp — reads content/audio.json and synthesises its clips on the cores.
#include "engine/audio/AudioSetupLoader.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioRecipeReader.h"
#include "engine/audio/Parallel.h"
#include "engine/audio/Synthesiser.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <sstream>

// Turns the audio file's text into clips in two stages: parsing gives recipes or one error line,
// and rendering takes the library from the clip cache or synthesises it. LoadFile runs both in
// turn, and Silent can take the place of the second. The recipes' key, made from the raw text,
// ties a cache entry to what was parsed. FindClip searches a finished library, music before
// sounds, so a music clip wins over a sound of the same name.
AudioClipRef AudioLibrary::FindClip(std::string_view name) const {
    for (const auto* list : {&Music, &Sounds}) {
        for (const AudioSetup& setup : *list) {
            for (const AudioClipRef& clip : setup.Clips) {
                if (clip->Name() == name) return clip;
            }
        }
    }
    return nullptr;
}

std::optional<AudioRecipes> AudioSetupLoader::Parse(std::string_view text, std::string_view fileName,
                                                    std::string& error) {
    ResourceResult<nlohmann::json> root = Resources::ParseJson(text, fileName);
    if (!root) {
        error = std::move(root.Error);
        return std::nullopt;
    }
    try {
        AudioRecipes recipes = AudioRecipeReader().Read(*root.Value);
        // The key comes from the text itself, not from the parsed fields, so it has to be set
        // here, where the text is still at hand.
        recipes.Key = AudioClipCache::KeyOf(text);
        return recipes;
    } catch (const AudioRecipeError& e) {
        error = fmt::format("{}: {}", fileName, e.what());
        return std::nullopt;
    }
}

AudioLibrary AudioSetupLoader::Render(const AudioRecipes& recipes) {
    // A cache hit skips synthesis altogether. The move is needed because returning the
    // dereferenced optional would copy the library.
    if (std::optional<AudioLibrary> kept = AudioClipCache::Load(recipes.Key)) return std::move(*kept);
    AudioLibrary library = Synthesise(recipes);
    AudioClipCache::Store(recipes.Key, library);
    return library;
}

AudioLibrary AudioSetupLoader::Silent(const AudioRecipes& recipes) {
    // Each clip holds one zero sample rather than being null, so lookups by name still find a clip
    // to play.
    const auto silence = [](std::string name) { return std::make_shared<AudioClip>(std::move(name), 1, std::vector<float>(1, 0.0f)); };
    AudioLibrary library;
    for (const auto& m : recipes.MusicSetups) library.Music.push_back(AudioSetup{m.Type, m.Volume, {silence(m.Type)}});
    for (const auto& s : recipes.SoundSetups) {
        AudioSetup& setup = library.Sounds.emplace_back(AudioSetup{s.Type, s.Volume, {}});
        for (std::size_t i = 0; i < s.Variants.size(); ++i) setup.Clips.push_back(silence(fmt::format("{}_{}", s.Type, i)));
    }
    return library;
}

AudioLibrary AudioSetupLoader::Synthesise(const AudioRecipes& recipes) {
    AudioLibrary library;
    // The loops one after another, each spread over the cores by itself, so that only one loop's
    // buses are held at a time; then the one-shots side by side, each small.
    for (const auto& m : recipes.MusicSetups) {
        library.Music.push_back(AudioSetup{m.Type, m.Volume, {Synthesiser::RenderMusic(m.Type, m.Recipe)}});
    }
    std::vector<std::function<void()>> jobs;
    library.Sounds.reserve(recipes.SoundSetups.size());  // the jobs hold references into the list
    for (const auto& s : recipes.SoundSetups) {
        AudioSetup& setup = library.Sounds.emplace_back(AudioSetup{s.Type, s.Volume, {}});
        // The slots exist before any job runs, so each job writes only its own element and the
        // list never moves under another thread.
        setup.Clips.resize(s.Variants.size());
        for (std::size_t i = 0; i < s.Variants.size(); ++i) {
            // The index is captured by value because it changes with the loop; the references
            // point into the library and the recipes, which both outlive the jobs.
            jobs.push_back([&setup, &s, i] {
                setup.Clips[i] = Synthesiser::RenderSound(fmt::format("{}_{}", s.Type, i), s.Variants[i]);
            });
        }
    }
    // Returns only when every job has finished, so no clip slot is still empty through a pending
    // job when the library is handed back.
    Parallel::For(jobs.size(), [&jobs](std::size_t i) { jobs[i](); });
    return library;
}

std::optional<AudioLibrary> AudioSetupLoader::LoadFile(const std::filesystem::path& path, std::string& error) {
    // Binary mode keeps the bytes as they are on disk, so line-ending conversion cannot alter the
    // text the key is made from.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{}: cannot be read", path.filename().string());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::optional<AudioRecipes> recipes = Parse(text.str(), path.filename().string(), error);
    if (!recipes) return std::nullopt;
    return Render(*recipes);
}
