// engine/platform/ResourceResult.h — a loaded resource, or the one-line reason it could not be loaded.
#pragma once

#include <optional>
#include <string>

template <class T>
struct ResourceResult {
    std::optional<T> Value;  // set on success
    std::string Error;       // set on failure: names the resource and, for bad JSON, the line and column

    bool Ok() const { return Value.has_value(); }
    explicit operator bool() const { return Ok(); }
};
