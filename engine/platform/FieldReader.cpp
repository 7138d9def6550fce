// engine/platform/FieldReader.cpp — typed field reads with one-line faults.
#include "engine/platform/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

FieldReader::FieldReader(const nlohmann::json& object, std::string where, std::string& error)
    : object(object), where(std::move(where)), error(error) {
    if (!object.is_object()) Fail({}, "is not an object");
}

std::string FieldReader::PathOf(std::string_view key) const {
    if (where.empty()) return std::string(key);
    if (key.empty()) return where;
    return fmt::format("{}{}{}", where, where.back() == ':' ? " " : ".", key);
}

void FieldReader::Fail(std::string_view key, std::string_view problem) {
    if (!error.empty()) return;
    std::string path = PathOf(key);
    if (!path.empty() && path.back() == ':') path.pop_back();
    error = path.empty() ? std::string(problem) : fmt::format("{}: {}", path, problem);
}

const nlohmann::json* FieldReader::Find(std::string_view key) const {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const nlohmann::json* FieldReader::Get(std::string_view key, FieldRule rule) {
    if (!Ok()) return nullptr;
    const nlohmann::json* found = Find(key);
    if (!found && rule.required && object.is_object()) Fail(key, "is missing");
    return found;
}

void FieldReader::Float(std::string_view key, float& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_number()) return Fail(key, "is not a number");
    out = v->get<float>();
}

void FieldReader::Int(std::string_view key, int& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_number_integer()) return Fail(key, "is not a whole number");
    const auto value = v->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return Fail(key, "is out of range");
    out = static_cast<int>(value);
}

void FieldReader::UInt64(std::string_view key, uint64_t& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_number_unsigned()) return Fail(key, "is not a whole number of 0 or more");
    out = v->get<uint64_t>();
}

void FieldReader::Bool(std::string_view key, bool& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "is not true or false");
    out = v->get<bool>();
}

void FieldReader::String(std::string_view key, std::string& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_string()) return Fail(key, "is not a text");
    out = v->get<std::string>();
}

bool FieldReader::ReadFloats(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

void FieldReader::Vec2(std::string_view key, Vector2& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    float f[2];
    if (!ReadFloats(*v, f, 2)) return Fail(key, "is not a list of 2 numbers");
    out = {f[0], f[1]};
}

void FieldReader::Vec3(std::string_view key, Vector3& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    float f[3];
    if (!ReadFloats(*v, f, 3)) return Fail(key, "is not a list of 3 numbers");
    out = {f[0], f[1], f[2]};
}

void FieldReader::Quat(std::string_view key, Quaternion& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    float f[4];
    if (!ReadFloats(*v, f, 4)) return Fail(key, "is not a list of 4 numbers");
    out = {f[0], f[1], f[2], f[3]};
}

const nlohmann::json* FieldReader::Array(std::string_view key, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(key, "is not a list");
        return nullptr;
    }
    return v;
}

void FieldReader::OnlyKnown(std::span<const std::string_view> keys) {
    if (!Ok() || !object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return Fail(key, "is not a known field");
    }
}
