// tests/fuzz/FuzzInput.h — what every fuzz target shares: the input as text, the content folder
// set once (so that naming a file costs no look-up), and the log kept quiet.
#pragma once

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace FuzzInput {

inline void Quiet() {
    setenv("SPLASHDOWN_CONTENT_DIR", "/nonexistent-fuzz-content", 1);
    Log::SetConsoleEnabled(false);
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The input as JSON, or nothing when it is not JSON (which the readers never see).
inline std::optional<nlohmann::json> Json(std::string_view text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

}  // namespace FuzzInput
