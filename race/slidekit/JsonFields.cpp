// race/slidekit/JsonFields.cpp — typed field reads with one-line faults.
#include "race/slidekit/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

// Reads the members of one JSON object into typed outputs and remembers the first thing that went
// wrong. The typed readers go through Get, which returns null once `error` holds text, so after a
// fault later reads leave their outputs as they were and a caller can test Ok once after a batch.
// The error string belongs to the caller, and readers that share it stop together. The object is
// held by reference too, so both must outlive the reader.
JsonFields::JsonFields(const nlohmann::json& object, std::string where, std::string& error)
    : object(object), where(std::move(where)), error(error) {
    if (!object.is_object()) Fail({}, "is not an object");
}

void JsonFields::Fail(std::string_view key, std::string_view problem) {
    // Text already in `error` when the reader is made counts as a fault as well, and is kept.
    if (!error.empty()) return;
    error = key.empty() ? fmt::format("{}: {}", where, problem) : fmt::format("{}: '{}' {}", where, key, problem);
}

const nlohmann::json* JsonFields::Get(std::string_view key, bool required) {
    if (!Ok() || !object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end()) {
        // An absent optional field returns null without a fault, so the caller's `out` keeps the
        // default it came with.
        if (required) Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

void JsonFields::Float(std::string_view key, float& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    // Whole numbers pass too: 5 is read as 5.0.
    if (!v->is_number()) return Fail(key, "is not a number");
    out = v->get<float>();
}

void JsonFields::Int(std::string_view key, int& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    // The test is on how the number is stored, not on its value: 3.0 parses as floating point and
    // is refused.
    if (!v->is_number_integer()) return Fail(key, "is not a whole number");
    const auto value = v->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return Fail(key, "is out of range");
    out = static_cast<int>(value);
}

void JsonFields::UInt64(std::string_view key, uint64_t& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    // The parser stores whole numbers without a minus sign as unsigned, so 7 passes while -1 and
    // 7.0 do not.
    if (!v->is_number_unsigned()) return Fail(key, "is not a whole number of 0 or more");
    out = v->get<uint64_t>();
}

void JsonFields::Bool(std::string_view key, bool& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "is not true or false");
    out = v->get<bool>();
}

void JsonFields::String(std::string_view key, std::string& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    if (!v->is_string()) return Fail(key, "is not a text");
    out = v->get<std::string>();
}

// The length must match exactly. On false the elements before the bad one have already been
// written, so the vector readers pass a scratch array and assign `out` only after success; they
// also report the fault, since the key is known there.
bool JsonFields::ReadFloats(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

void JsonFields::Vec2(std::string_view key, Vector2& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    float f[2];
    if (!ReadFloats(*v, f, 2)) return Fail(key, "is not a list of 2 numbers");
    out = {f[0], f[1]};
}

void JsonFields::Vec3(std::string_view key, Vector3& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    float f[3];
    if (!ReadFloats(*v, f, 3)) return Fail(key, "is not a list of 3 numbers");
    out = {f[0], f[1], f[2]};
}

void JsonFields::Quat(std::string_view key, Quaternion& out, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return;
    float f[4];
    if (!ReadFloats(*v, f, 4)) return Fail(key, "is not a list of 4 numbers");
    out = {f[0], f[1], f[2], f[3]};
}

const nlohmann::json* JsonFields::Array(std::string_view key, bool required) {
    const nlohmann::json* v = Get(key, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(key, "is not a list");
        return nullptr;
    }
    return v;
}

void JsonFields::OnlyKnown(std::initializer_list<std::string_view> keys) {
    if (!Ok() || !object.is_object()) return;
    // The default object type keeps its keys sorted, so with several unknown fields the one
    // reported is the first by key order, not by position in the text.
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return Fail(key, "is not a known field");
    }
}
