// engine/audio/JsonFields.h — reads one JSON object field by field, naming the field in every error.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown with the path of the offending field; the loader turns it into its one error line.
struct JsonFieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonFields {
public:
    // Fails when `value` is not an object or has a field outside `known`.
    JsonFields(const nlohmann::json& value, std::string path, std::initializer_list<std::string_view> known);

    const nlohmann::json* Find(std::string_view key) const;
    const nlohmann::json& Require(std::string_view key) const;
    std::string PathOf(std::string_view key) const { return path.empty() ? std::string(key) : path + "." + std::string(key); }

    float Number(std::string_view key, float fallback, float min, float max) const;
    int Integer(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key) const;  // required

    [[noreturn]] static void Fail(const std::string& path, const std::string& message);

private:
    const nlohmann::json& value;
    std::string path;
};
