// save/HCKeyStore.cpp — the helpers on top of Preferences.
#include "save/HCKeyStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include "engine/math/MathUtility.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Puts typed reads and writes on top of Preferences. Whole-number reads pass through ReadWhole,
// which fetches the stored variant, converts it with WholeNumber and clamps it; booleans share
// that path through GetInt. ParseInt64 serves both numbers held as text and packed dates, and
// accepts a text only when all of it is consumed: "12" parses, while "12 " and an empty text do
// not. AddInt lets the store do the sum and falls back to ReadWhole when the store gives no
// result.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

// The whole number a stored value holds, whatever its type.
std::optional<std::int64_t> WholeNumber(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* r = std::get_if<double>(&value)) {
        // 3.0 converts to 3 and 3.5 is refused. NaN fails the equality and infinity fails the
        // bounds, which lie just inside the 64-bit range so that the cast is always defined.
        if (std::trunc(*r) == *r && *r >= -9.2e18 && *r <= 9.2e18) return static_cast<std::int64_t>(*r);
        return std::nullopt;
    }
    if (const auto* t = std::get_if<std::string>(&value)) return ParseInt64(*t);
    return std::nullopt;
}

std::string Describe(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* r = std::get_if<double>(&value)) return fmt::format("the real {}", *r);
    // At most the first 40 bytes of a stored text go into the warning.
    if (const auto* t = std::get_if<std::string>(&value)) return fmt::format("the text \"{}\"", t->substr(0, 40));
    // std::get throws on any other alternative, so a type added to StoredValue needs its own
    // branch above.
    return fmt::format("{} bytes of data", std::get<std::vector<std::uint8_t>>(value).size());
}

// The key's whole number within [min, max]; `readable` false when the key holds no whole number.
int ReadWhole(std::string_view name, int defaultValue, int min, int max, bool& readable) {
    readable = true;
    const std::optional<StoredValue> stored = Preferences::GetStored(name);
    // A missing key gives the default as passed, without clamping it to the limits and without a
    // warning.
    if (!stored) return defaultValue;
    const std::optional<std::int64_t> whole = WholeNumber(*stored);
    if (!whole) {
        readable = false;
        Preferences::WarnOnce(name, fmt::format("HCKeyStore: \"{}\" holds {}, not a whole number; read as {}", name,
                                                Describe(*stored), defaultValue));
        return defaultValue;
    }
    // Clamping happens in 64 bits, before narrowing: a stored 3000000000 with max INT_MAX reads as
    // 2147483647 instead of wrapping.
    const std::int64_t kept = std::clamp<std::int64_t>(*whole, min, max);
    if (kept != *whole) {
        Preferences::WarnOnce(name, fmt::format("HCKeyStore: \"{}\" holds {}, outside {} to {}; read as {}", name,
                                                *whole, min, max, kept));
    }
    return static_cast<int>(kept);
}

}  // namespace

bool HCKeyStore::HasKey(std::string_view name) { return Preferences::HasKey(name); }

void HCKeyStore::SetInt(std::string_view name, int value) { Preferences::SetInt(name, value); }
void HCKeyStore::SetFloat(std::string_view name, float value) { Preferences::SetFloat(name, value); }
void HCKeyStore::SetString(std::string_view name, std::string_view value) { Preferences::SetString(name, value); }
// Stored as an integer because GetBool reads it back through GetInt.
void HCKeyStore::SetBool(std::string_view name, bool value) { Preferences::SetInt(name, value ? 1 : 0); }

void HCKeyStore::SetDateTime(std::string_view name, DateTime value) {
    Preferences::SetString(name, std::to_string(value.ToBinary()));
}

// With the full int range as limits, only values that do not fit an int are changed.
int HCKeyStore::GetInt(std::string_view name, int defaultValue) { return GetInt(name, defaultValue, INT_MIN, INT_MAX); }

int HCKeyStore::GetInt(std::string_view name, int defaultValue, int min, int max) {
    bool readable = true;
    return ReadWhole(name, defaultValue, min, max, readable);
}

int HCKeyStore::AddInt(std::string_view name, int delta, int defaultValue, int min, int max) {
    if (const std::optional<std::int64_t> sum = Preferences::AddInt(name, delta, min, max)) return static_cast<int>(*sum);
    // With the store closed the sum is worked out from the default and nothing is written: default
    // 0 and delta 5 return 5 on every call.
    if (!Preferences::IsOpen()) return std::clamp(MathUtility::SaturatingAdd(defaultValue, delta), min, max);
    // The key holds a real or a text (read with a warning above), or something that is no number.
    bool readable = true;
    // A key holding the text "12" gives base 12, so a delta of 3 stores 15, now as an integer. An
    // unreadable value gives the default as base.
    const int base = ReadWhole(name, defaultValue, min, max, readable);
    const int sum = std::clamp(MathUtility::SaturatingAdd(base, delta), min, max);
    if (!readable) Log::Warning("HCKeyStore: \"{}\" is replaced by {}", name, sum);
    Preferences::SetInt(name, sum);
    return sum;
}

float HCKeyStore::GetFloat(std::string_view name, float defaultValue) {
    return Preferences::GetFloat(name, defaultValue);
}

std::string HCKeyStore::GetString(std::string_view name, std::string_view defaultValue) {
    return Preferences::GetString(name, defaultValue);
}

// Any stored number other than 0 counts as true, 2 included. The default travels as 1 or 0, so it
// also survives an unreadable value.
bool HCKeyStore::GetBool(std::string_view name, bool defaultValue) { return GetInt(name, defaultValue ? 1 : 0) != 0; }

DateTime HCKeyStore::GetDateTime(std::string_view name, DateTime defaultValue) {
    // The empty text stands for a missing key, which returns the default without logging.
    const std::string text = Preferences::GetString(name, "");
    if (text.empty()) return defaultValue;
    const std::optional<std::int64_t> binary = ParseInt64(text);
    // Text that is no number and a number FromBinary rejects both end as nullopt, so one check
    // below covers them.
    const std::optional<DateTime> date = binary ? DateTime::FromBinary(*binary) : std::nullopt;
    if (!date) {
        Log::Error("HCKeyStore: \"{}\" under {} is not a date; using the default", text, name);
        return defaultValue;
    }
    return *date;
}

void HCKeyStore::DeleteAll() { Preferences::DeleteAll(); }
void HCKeyStore::Save() { Preferences::Save(); }
