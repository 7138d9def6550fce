// engine/platform/Resources.h — authored text resources by name from the content folder
// ("Localization" is content/Localization.json, "settings/game_settings" is
// content/settings/game_settings.json). Loading never throws; failures come back as errors.
#pragma once

#include "engine/platform/ResourceResult.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class Resources {
public:
    // SPLASHDOWN_CONTENT_DIR when set, else the folder "content" beside the executable (the build
    // tree), else ../share/splashdown from the executable's folder (an installed game).
    static std::filesystem::path ContentFolder();
    // The file of a resource: the name with ".json" added when it has no extension of its own.
    static std::filesystem::path PathOf(std::string_view name);

    // The largest content file read: the biggest shipped one (a stored track) is a fraction of it.
    static constexpr std::uintmax_t MaxFileBytes = 16u << 20;

    // Only regular files are read, of at most MaxFileBytes.
    static ResourceResult<std::string> LoadText(std::string_view name);
    static ResourceResult<nlohmann::json> LoadJson(std::string_view name);
    // Parses text as the resource `name`; the error names it and, for bad JSON, the line and column.
    static ResourceResult<nlohmann::json> ParseJson(std::string_view text, std::string_view name);

    // Loads the resource and fills a record from it through the record's from_json; a missing field
    // or a value of the wrong type comes back as an error naming the resource.
    template <class T>
    static ResourceResult<T> Load(std::string_view name) {
        ResourceResult<nlohmann::json> json = LoadJson(name);
        if (!json) return {std::nullopt, std::move(json.Error)};
        try {
            return {json.Value->get<T>(), {}};
        } catch (const nlohmann::json::exception& e) {
            return {std::nullopt, RecordError(name, e)};
        }
    }

private:
    static std::string RecordError(std::string_view name, const nlohmann::json::exception& e);
};
