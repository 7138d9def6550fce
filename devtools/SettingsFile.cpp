// devtools/SettingsFile.cpp — the saved tuning record, read through the record's own field reader.
#include "devtools/SettingsFile.h"

#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

// Keeps the tuning record as a JSON file beside the open store's file. Save and Load share Path,
// which is empty while no store is open: Save then fails with a message, while Load reports
// nothing saved. GameSettings itself converts the record to and from JSON.
std::filesystem::path SettingsFile::Path() {
    if (!Preferences::IsOpen()) return {};
    return Preferences::FilePath().parent_path() / FileName;
}

bool SettingsFile::Exists() {
    std::error_code ignored;
    const std::filesystem::path path = Path();
    return !path.empty() && std::filesystem::exists(path, ignored);
}

bool SettingsFile::Save(const GameSettings& settings, std::string& error) {
    const std::filesystem::path path = Path();
    if (path.empty()) {
        error = "no data folder is open: the tuning was not saved";
        return false;
    }
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        // The block closes the stream before the rename, and the flush brings out a late write
        // failure while it can still be reported.
        std::ofstream out(partial, std::ios::trunc);
        out << settings.ToJson().dump(2) << '\n';
        out.flush();
        if (!out) {
            error = partial.string() + ": could not be written";
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(partial, path, failure);
    if (failure) {
        // The message is built first, because the remove below overwrites failure.
        error = path.string() + ": " + failure.message();
        std::filesystem::remove(partial, failure);
        return false;
    }
    error.clear();
    return true;
}

std::optional<GameSettings> SettingsFile::Load(std::string& error) {
    error.clear();
    if (!Exists()) return std::nullopt;
    const std::filesystem::path path = Path();
    std::ifstream in(path);
    // With exceptions off, malformed or empty input comes back discarded and takes the error path
    // below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path.string() + ": is not a JSON object";
        return std::nullopt;
    }
    return GameSettings::FromJson(json, error, path.string());
}
