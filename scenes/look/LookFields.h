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

// A non-empty list of colours, of at most the rule's count.
inline void ReadColors(FieldReader& fields, std::string_view key, std::vector<Color>& out, ListRule rule) {
    const nlohmann::json* v = fields.Array(key, rule);
    if (!v) return;
    std::vector<Color> colors(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        if (!ColorOf((*v)[i], colors[i])) return fields.Fail(key, "holds something that is not a colour like \"#RRGGBB\"");
    }
    if (colors.empty()) return fields.Fail(key, "is empty");
    out = std::move(colors);
}

// One number or a [min, max] pair, each within the rule's range.
inline void ReadRange(FieldReader& fields, std::string_view key, MinMaxRange& out, NumberRule rule) {
    const nlohmann::json* v = fields.Get(key, FieldRule(rule.required));
    if (!v) return;
    if (v->is_number()) {
        float one = 0;
        fields.Float(key, one, rule);
        if (fields.Ok()) out = MinMaxRange(one);
    } else if (v->is_array()) {
        Vector2 pair;
        fields.Vec2(key, pair, rule);
        if (fields.Ok()) out = MinMaxRange(pair.x, pair.y);
    } else {
        fields.Fail(key, "is neither a number nor a [min, max] pair");
    }
}

}  // namespace LookFields
