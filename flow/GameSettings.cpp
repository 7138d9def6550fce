// flow/GameSettings.cpp — the tuning record to and from JSON, field by field in order, read
// through the engine's field reader.
#include "flow/GameSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace {

// Turns JSON into a GameSettings record and back, with ForEachField supplying names, rules and
// order both ways. FromJson walks the list twice, first to gather the known names and then to read
// the values, while the FieldReader collects what goes wrong in the caller's error string.
constexpr const char* ResourceName = "settings/game_settings";

// The field's type picks the overload; a bool drops its rule, since a range means nothing for it.
void Read(FieldReader& f, const char* name, NumberRule, bool& out) { f.Bool(name, out); }
void Read(FieldReader& f, const char* name, NumberRule rule, int& out) { f.Int(name, out, rule); }
void Read(FieldReader& f, const char* name, NumberRule rule, float& out) { f.Float(name, out, rule); }

}  // namespace

std::optional<GameSettings> GameSettings::FromJson(const nlohmann::json& json, std::string& error,
                                                  const std::string& file) {
    GameSettings settings;
    error.clear();
    FieldReader f(json, (file.empty() ? Resources::PathOf(ResourceName).string() : file) + ":", error);
    std::vector<std::string_view> names;
    ForEachField([&](const char* name, NumberRule, auto&) { names.push_back(name); }, settings);
    f.OnlyKnown(names);
    ForEachField([&](const char* name, NumberRule rule, auto& field) { Read(f, name, rule, field); }, settings);
    // Checked after all fields, so a partly filled record is dropped and not returned.
    if (!f.Ok()) return std::nullopt;
    return settings;
}

std::optional<GameSettings> GameSettings::Load() { return LoadRecord<GameSettings>(ResourceName); }

nlohmann::json GameSettings::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    // The object sorts its keys by name, so the output does not follow the record's order.
    ForEachField([&](const char* name, NumberRule, const auto& field) { json[name] = field; }, *this);
    return json;
}
