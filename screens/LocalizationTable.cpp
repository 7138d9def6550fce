// screens/LocalizationTable.cpp — reading the text table.
#include "screens/LocalizationTable.h"

#include "engine/core/Log.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Turns the JSON resource into a map of texts by key. Load fetches the resource, FromJson checks
// it field by field, and a failure comes back as an empty optional with an error line that Load
// logs. One malformed entry rejects the whole table, so callers get a complete table or nothing.
std::optional<LocalizationTable> LocalizationTable::FromJson(const nlohmann::json& json, const std::string& where,
                                                           std::string& error) {
    FieldReader f(json, where + ":", error);
    f.OnlyKnown({"Localization"});
    const nlohmann::json* entries = f.Array("Localization", Required.AtMost(MaxEntries));
    if (!entries) return std::nullopt;
    LocalizationTable table;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        FieldReader e((*entries)[i], f.ItemOf("Localization", i), error);
        e.OnlyKnown({"Key", "English", "Japanese", "Korean", "Chinese"});
        std::string key, english, japanese, korean, chinese;
        e.String("Key", key);
        e.String("English", english);
        e.String("Japanese", japanese);
        e.String("Korean", korean);
        e.String("Chinese", chinese);
        // The five reads above are not tested one by one; this check covers them together, and it
        // comes before the insert so that a malformed entry never enters the table.
        if (!e.Ok()) return std::nullopt;
        // try_emplace leaves an existing entry untouched and its bool tells a duplicate from an
        // insert: a key listed with "Go" and later with "Start" stays "Go".
        const bool added = table.Entries.try_emplace(key, english, japanese, korean, chinese).second;
        if (!added) Log::Warning("LocalizationController: key {} appears twice; the first text is kept", key);
    }
    return table;
}

std::optional<LocalizationTable> LocalizationTable::Load(std::string_view name) {
    ResourceResult<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) {
        Log::Error(json.Error);
        return std::nullopt;
    }
    std::string error;
    std::optional<LocalizationTable> table = FromJson(*json.Value, Resources::PathOf(name).string(), error);
    if (!table) Log::Error(error);
    return table;
}
