// engine/platform/FieldReader.h — the one reader of authored records (engine modules and game
// alike): reads the fields of one JSON object into typed values and keeps the first fault as one
// line, "where.field: problem" ("pieces[3].turn: is not a number"; a where ending in ':' names a
// file: "tracks/01.json: name: is missing"). One rule for every record: a required field that is
// missing, a field of the wrong type, a number outside its field's range, a list longer than its
// field allows and a field it does not know are faults (in authored data an unknown field is a
// typo); an optional field that is missing keeps the value it had.
#pragma once

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/FieldRule.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

    // Each reads the field when present; a missing required field, a wrong type or a number
    // outside the rule's range is a fault, and `out` keeps its value.
    void Float(std::string_view key, float& out, NumberRule rule);
    void Int(std::string_view key, int& out, NumberRule rule);
    void UInt64(std::string_view key, uint64_t& out, NumberRule rule);
    void Bool(std::string_view key, bool& out, FieldRule rule = Required);
    void String(std::string_view key, std::string& out, FieldRule rule = Required);
    // Vectors and rotations: every component within the rule's range.
    void Vec2(std::string_view key, Vector2& out, NumberRule rule);
    void Vec3(std::string_view key, Vector3& out, NumberRule rule);
    void Quat(std::string_view key, Quaternion& out, NumberRule rule);
    // A list field; null when it is missing (and not required), not a list or too long.
    const nlohmann::json* Array(std::string_view key, ListRule rule);
    // An object of entries by name, with at most the rule's count; null as for Array.
    const nlohmann::json* Entries(std::string_view key, ListRule rule);

    // Entry `index` of the list field `key` (read by Array first), named "key[index]" in faults.
    void Float(std::string_view key, std::size_t index, float& out, NumberRule rule);
    void Int(std::string_view key, std::size_t index, int& out, NumberRule rule);
    void String(std::string_view key, std::size_t index, std::string& out);
    // Entry `index` as `count` numbers within the rule's range.
    void Floats(std::string_view key, std::size_t index, float* out, std::size_t count, NumberRule rule);

    // Faults the first field not in the list.
    void OnlyKnown(std::initializer_list<std::string_view> keys) { OnlyKnown(std::span<const std::string_view>(keys.begin(), keys.size())); }
    void OnlyKnown(std::span<const std::string_view> keys);
    void Fail(std::string_view key, std::string_view problem);

    const std::string& Where() const { return where; }
    // How messages name a field of this object ("pieces[3].turn"), and the where of an object
    // held in one of its fields; ItemOf names an entry of a list field ("pieces[3]").
    std::string PathOf(std::string_view key) const;
    std::string ItemOf(std::string_view key, std::size_t index) const;

    // The problem of a number outside its range ("2147483648 is outside 0 to 60"), for checks
    // that records make themselves; empty when it is inside.
    static std::string RangeProblem(double value, NumberRule rule);

private:
    // A field's name for a message ("nodes[12][3]"), spelled out only when a message is written:
    // a track's thousands of numbers are read without making a name for each.
    struct FieldName {
        std::string_view key;
        std::size_t index[2] = {};
        int depth = 0;
        FieldName At(std::size_t i) const;
        std::string Text() const;
    };

    const nlohmann::json* Entry(std::string_view key, std::size_t index);
    bool ReadNumber(const nlohmann::json& value, const FieldName& name, double& out, NumberRule rule);
    bool ReadWhole(const nlohmann::json& value, const FieldName& name, int64_t& out, NumberRule rule);
    bool ReadFloats(const nlohmann::json& value, const FieldName& name, float* out, std::size_t count, NumberRule rule);
    void FailAt(const FieldName& name, std::string_view problem);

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
