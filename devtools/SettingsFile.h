// devtools/SettingsFile.h — the tuning record as the developer tools save it: game_settings.json
// in the player's data folder, beside the store, in the content file's form. The content file
// stays as authored (the game's own folder may be read-only, and a build copies it anew); with
// --dev the game starts on the saved record instead, and copying the file over
// content/settings/game_settings.json makes it the authored one.
#pragma once

#include "flow/GameSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SettingsFile {
public:
    static constexpr std::string_view FileName = "game_settings.json";

    // In the data folder of the open store; empty while none is open.
    static std::filesystem::path Path();
    static bool Exists();
    // Writes the record whole (a new file put in place of the old one, so a failed write leaves
    // the last good file). False, with the reason in `error`, when it cannot.
    static bool Save(const GameSettings& settings, std::string& error);
    // The saved record. Nothing when there is none (`error` empty) or when it cannot be read
    // or does not hold the record field for field (`error` names the file and the field).
    static std::optional<GameSettings> Load(std::string& error);
};
