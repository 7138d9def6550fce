// screens/LocalizationTable.h — the text table read from its JSON resource through the engine's
// field reader: {"Localization": [{"Key", "English", "Japanese", "Korean", "Chinese"}, ...]}.
#pragma once

#include "screens/Localization.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct LocalizationTable {
    // The most entries a table may hold; the game ships under a hundred.
    static constexpr std::size_t MaxEntries = 10000;

    std::map<std::string, Localization, std::less<>> Entries;

    // Reads every entry; a key listed twice keeps its first texts (with a warning). Nothing, and
    // one line naming `where` and the field in `error`, when the table is malformed.
    static std::optional<LocalizationTable> FromJson(const nlohmann::json& json, const std::string& where,
                                                     std::string& error);
    // The resource `name`; nothing, after logging that one line, when it is missing or malformed.
    static std::optional<LocalizationTable> Load(std::string_view name);
};
