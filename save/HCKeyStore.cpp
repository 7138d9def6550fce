// save/HCKeyStore.cpp — the helpers on top of Preferences.
#include "save/HCKeyStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace {

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

}  // namespace

bool HCKeyStore::HasKey(std::string_view name) { return Preferences::HasKey(name); }

void HCKeyStore::SetInt(std::string_view name, int value) { Preferences::SetInt(name, value); }
void HCKeyStore::SetFloat(std::string_view name, float value) { Preferences::SetFloat(name, value); }
void HCKeyStore::SetString(std::string_view name, std::string_view value) { Preferences::SetString(name, value); }
void HCKeyStore::SetBool(std::string_view name, bool value) { Preferences::SetInt(name, value ? 1 : 0); }

void HCKeyStore::SetDateTime(std::string_view name, DateTime value) {
    Preferences::SetString(name, std::to_string(value.ToBinary()));
}

int HCKeyStore::GetInt(std::string_view name, int defaultValue) { return Preferences::GetInt(name, defaultValue); }

float HCKeyStore::GetFloat(std::string_view name, float defaultValue) {
    return Preferences::GetFloat(name, defaultValue);
}

std::string HCKeyStore::GetString(std::string_view name, std::string_view defaultValue) {
    return Preferences::GetString(name, defaultValue);
}

bool HCKeyStore::GetBool(std::string_view name, bool defaultValue) {
    return Preferences::GetInt(name, defaultValue ? 1 : 0) != 0;
}

DateTime HCKeyStore::GetDateTime(std::string_view name, DateTime defaultValue) {
    const std::string text = Preferences::GetString(name, "");
    if (text.empty()) return defaultValue;
    const std::optional<std::int64_t> binary = ParseInt64(text);
    const std::optional<DateTime> date = binary ? DateTime::FromBinary(*binary) : std::nullopt;
    if (!date) {
        Log::Error("HCKeyStore: \"{}\" under {} is not a date; using the default", text, name);
        return defaultValue;
    }
    return *date;
}

void HCKeyStore::DeleteAll() { Preferences::DeleteAll(); }
void HCKeyStore::Save() { Preferences::Save(); }
