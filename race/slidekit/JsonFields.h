// race/slidekit/JsonFields.h — reads the fields of one JSON object into typed values, keeping the
// first fault as one sentence that names the object and the field ("pieces[3]: 'turn' is not a
// number"). Unknown fields are faults too: in authored data they are typos.
#pragma once

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class JsonFields {
public:
    // `where` names the object in messages; faults go to `error` (the first one is kept).
    JsonFields(const nlohmann::json& object, std::string where, std::string& error);

    bool Ok() const { return error.empty(); }
    const nlohmann::json* Get(std::string_view key, bool required);

    // Each reads the field when present; a missing required field or a wrong type is a fault.
    void Float(std::string_view key, float& out, bool required = true);
    void Int(std::string_view key, int& out, bool required = true);
    void UInt64(std::string_view key, uint64_t& out, bool required = true);
    void Bool(std::string_view key, bool& out, bool required = true);
    void String(std::string_view key, std::string& out, bool required = true);
    void Vec2(std::string_view key, Vector2& out, bool required = true);
    void Vec3(std::string_view key, Vector3& out, bool required = true);
    void Quat(std::string_view key, Quaternion& out, bool required = true);
    // An array field; null when it is missing (and not required) or not an array.
    const nlohmann::json* Array(std::string_view key, bool required = true);
    // Faults the first field not in the list.
    void OnlyKnown(std::initializer_list<std::string_view> keys);
    void Fail(std::string_view key, std::string_view problem);

    // Numbers of an array element as a vector; false (and a fault) when it is not one.
    static bool ReadFloats(const nlohmann::json& value, float* out, size_t count);

    const std::string& Where() const { return where; }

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
