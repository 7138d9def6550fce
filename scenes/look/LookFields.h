// scenes/look/LookFields.h — the field types of the look and effect content on top of FieldReader:
// colours as "#RRGGBB" or "#RRGGBBAA", lists of colours, and values that are either one number
// or a [min, max] pair.
#pragma once

#include "engine/math/Color.h"
#include "engine/platform/FieldReader.h"
#include "engine/render/MinMaxRange.h"

#include <string_view>
#include <vector>

namespace LookFields {

inline bool ColorOf(const nlohmann::json& value, Color& out) {
    if (!value.is_string()) return false;
    const std::optional<Color> color = Color::FromHex(value.get<std::string>());
    if (color) out = *color;
    return color.has_value();
}

inline void ReadColor(FieldReader& fields, std::string_view key, Color& out, FieldRule required = Required) {
    const nlohmann::json* v = fields.Get(key, required);
    if (v && !ColorOf(*v, out)) fields.Fail(key, "is not a colour like \"#RRGGBB\"");
}

// A non-empty list of colours.
inline void ReadColors(FieldReader& fields, std::string_view key, std::vector<Color>& out, FieldRule required = Required) {
    const nlohmann::json* v = fields.Array(key, required);
    if (!v) return;
    std::vector<Color> colors(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        if (!ColorOf((*v)[i], colors[i])) return fields.Fail(key, "holds something that is not a colour like \"#RRGGBB\"");
    }
    if (colors.empty()) return fields.Fail(key, "is empty");
    out = std::move(colors);
}

inline void ReadRange(FieldReader& fields, std::string_view key, MinMaxRange& out, FieldRule required = Required) {
    const nlohmann::json* v = fields.Get(key, required);
    if (!v) return;
    float pair[2];
    if (v->is_number()) out = MinMaxRange(v->get<float>());
    else if (FieldReader::ReadFloats(*v, pair, 2)) out = MinMaxRange(pair[0], pair[1]);
    else fields.Fail(key, "is neither a number nor a [min, max] pair");
}

}  // namespace LookFields
