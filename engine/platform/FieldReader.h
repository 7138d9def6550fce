// engine/platform/FieldReader.h — the one reader of authored records (engine modules and game
// alike): reads the fields of one JSON object into typed values and keeps the first fault as one
// line, "where.field: problem" ("pieces[3].turn: is not a number"; a where ending in ':' names a
// file: "tracks/01.json: name: is missing"). One rule for every record: a required field that is
// missing, a field of the wrong type and a field it does not know are faults (in authored data
// an unknown field is a typo); an optional field that is missing keeps the value it had.
#pragma once

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a record says of one field: whether it must be there. A field's declaration is the place
// for more rules of the same kind (a numeric range) as the records need them.
struct FieldRule {
    constexpr explicit FieldRule(bool isRequired = true) : required(isRequired) {}
    bool required;
};
inline constexpr FieldRule Required{true};
inline constexpr FieldRule Optional{false};

class FieldReader {
public:
    // `where` names the object in messages; faults go to `error` (the first one is kept, and a
    // reader finding `error` already set reads nothing).
    FieldReader(const nlohmann::json& object, std::string where, std::string& error);

    bool Ok() const { return error.empty(); }
    // The field, or null when it is missing (a fault when required) or the reader has faulted.
    const nlohmann::json* Get(std::string_view key, FieldRule rule);
    // The field when present, without any fault; for fields whose type varies.
    const nlohmann::json* Find(std::string_view key) const;

    // Each reads the field when present; a missing required field or a wrong type is a fault.
    void Float(std::string_view key, float& out, FieldRule rule = Required);
    void Int(std::string_view key, int& out, FieldRule rule = Required);
    void UInt64(std::string_view key, uint64_t& out, FieldRule rule = Required);
    void Bool(std::string_view key, bool& out, FieldRule rule = Required);
    void String(std::string_view key, std::string& out, FieldRule rule = Required);
    void Vec2(std::string_view key, Vector2& out, FieldRule rule = Required);
    void Vec3(std::string_view key, Vector3& out, FieldRule rule = Required);
    void Quat(std::string_view key, Quaternion& out, FieldRule rule = Required);
    // An array field; null when it is missing (and not required) or not an array.
    const nlohmann::json* Array(std::string_view key, FieldRule rule = Required);
    // Faults the first field not in the list.
    void OnlyKnown(std::initializer_list<std::string_view> keys) { OnlyKnown(std::span<const std::string_view>(keys.begin(), keys.size())); }
    void OnlyKnown(std::span<const std::string_view> keys);
    void Fail(std::string_view key, std::string_view problem);

    // Numbers of an array element as a vector; false (and a fault) when it is not one.
    static bool ReadFloats(const nlohmann::json& value, float* out, size_t count);

    const std::string& Where() const { return where; }
    // How messages name a field of this object ("pieces[3].turn"), and the where of an object
    // held in one of its fields.
    std::string PathOf(std::string_view key) const;

private:
    const nlohmann::json& object;
    std::string where;
    std::string& error;
};

// Loads the content resource `name` and reads it with Record::FromJson(json, error), whose
// error names the file and the field; nothing, after logging that one line, when the resource
// is missing or faulty.
template <class Record>
std::optional<Record> LoadRecord(std::string_view name) {
    ResourceResult<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) {
        Log::Error(json.Error);
        return std::nullopt;
    }
    std::string error;
    std::optional<Record> record = Record::FromJson(*json.Value, error);
    if (!record) Log::Error(error);
    return record;
}
