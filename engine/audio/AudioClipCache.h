// engine/audio/AudioClipCache.h — the synthesised clips kept on disk between runs, so that a start
// after the first reads them instead of making them again. One file in a folder the game names (the
// user's cache folder), keyed by a hash of the recipes' text: changed recipes make new clips.
#pragma once

#include "engine/audio/AudioSetupLoader.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

class AudioClipCache {
public:
    // The folder of the cache file; empty (the default) keeps nothing on disk.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // The key of the clips made from this text of the recipes (and this version of the synthesiser).
    static std::uint64_t KeyOf(std::string_view recipesText);

    // The library kept under `key`; nullopt when there is none, it was made from other recipes,
    // or the file is damaged (then it is removed, and made anew by the next Store).
    static std::optional<AudioLibrary> Load(std::uint64_t key);
    // Writes the library under `key`, replacing what was kept, all or nothing. False (logged as a
    // warning: the game goes on with the clips it made) when the file cannot be written.
    static bool Store(std::uint64_t key, const AudioLibrary& library);
};
