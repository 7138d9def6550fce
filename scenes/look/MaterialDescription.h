// scenes/look/MaterialDescription.h — a material as content writes it: a colour, an optional pattern
// (stripes, checker, gradient or noise) with its two colours, and a rim light.
//
//   {"color": "#ffffff", "pattern": "stripes", "colors": ["#ff3b30", "#ffffff"], "count": 6,
//    "slant": 0.5, "vertical": false, "rim": "#ffe0a0", "shader": "lit"}
//
// Every field is optional except "colors" for a pattern. A colour with alpha below 1 makes the
// material transparent.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

class Material;

// The material, or null with one line naming `where` and the field in `error`.
std::shared_ptr<Material> ReadMaterial(const nlohmann::json& json, const std::string& where, const std::string& name,
                                       std::string& error);
