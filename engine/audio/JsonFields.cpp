// engine/audio/JsonFields.cpp — checked field access for the audio recipes.
#include "engine/audio/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

// Checks a JSON object once on construction, then hands out its fields by type, throwing an error
// with the field's path at the first fault. Unknown names are refused before any value is read.
// The getters rely on the object check made here. The JSON is held by reference and must outlive
// this reader.
JsonFields::JsonFields(const nlohmann::json& value_, std::string path_, std::initializer_list<std::string_view> known)
    : value(value_), path(std::move(path_)) {
    if (!value.is_object()) Fail(path, "expected an object");
    for (const auto& item : value.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) Fail(PathOf(item.key()), "unknown field");
    }
}

// Never returns, which is why callers use the pointer or value they have just tested without an
// else branch.
void JsonFields::Fail(const std::string& path, const std::string& message) {
    throw JsonFieldError(fmt::format("{}: {}", path, message));
}

// Null means the field is absent. A field written as JSON null is found, so it fails the type
// checks instead of taking the fallback.
const nlohmann::json* JsonFields::Find(std::string_view key) const {
    const auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

const nlohmann::json& JsonFields::Require(std::string_view key) const {
    const nlohmann::json* found = Find(key);
    if (!found) Fail(PathOf(key), "missing");
    return *found;
}

float JsonFields::Number(std::string_view key, float fallback, float min, float max) const {
    const nlohmann::json* found = Find(key);
    if (!found) return fallback;
    if (!found->is_number()) Fail(PathOf(key), "expected a number");
    const double v = found->get<double>();
    // Both bounds are allowed. NaN would pass the two comparisons, hence the separate finite test;
    // the check is made on the double, before narrowing.
    if (!std::isfinite(v) || v < min || v > max) Fail(PathOf(key), fmt::format("{} is outside {} .. {}", v, min, max));
    return static_cast<float>(v);
}

int JsonFields::Integer(std::string_view key, int fallback, int min, int max) const {
    const nlohmann::json* found = Find(key);
    if (!found) return fallback;
    // A number written with a decimal point, such as 4.0, is stored as floating point and is
    // refused here.
    if (!found->is_number_integer()) Fail(PathOf(key), "expected a whole number");
    const long long v = found->get<long long>();
    // Compared at full width: 5000000000 is reported as out of range instead of wrapping when cast
    // to int.
    if (v < min || v > max) Fail(PathOf(key), fmt::format("{} is outside {} .. {}", v, min, max));
    return static_cast<int>(v);
}

bool JsonFields::Bool(std::string_view key, bool fallback) const {
    const nlohmann::json* found = Find(key);
    if (!found) return fallback;
    if (!found->is_boolean()) Fail(PathOf(key), "expected true or false");
    return found->get<bool>();
}

std::string JsonFields::Text(std::string_view key) const {
    const nlohmann::json& found = Require(key);
    if (!found.is_string()) Fail(PathOf(key), "expected text");
    return found.get<std::string>();
}
