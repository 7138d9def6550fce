// scenes/look/MaterialDescription.cpp — building materials and their pattern textures from content.
#include "scenes/look/MaterialDescription.h"

#include "engine/platform/FieldReader.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"

#include <array>
#include <functional>

namespace {

// Turns one JSON description into a Material in two stages: every field is first read and checked
// through a single FieldReader, and the material is built only if that reader is still without a
// fault. The helpers report problems to the same reader, so a fault found in a colour stops the
// later steps and ends in a null result. Pattern textures are square, with this many pixels on
// each side.
constexpr int PatternSize = 128;

// A "#RRGGBB" or "#RRGGBBAA" field; a fault when it is something else.
void ColorField(FieldReader& fields, std::string_view key, Color& out, FieldRule required) {
    std::string text;
    fields.String(key, text, required);
    // An absent optional field leaves the text empty, so `out` keeps the default its caller put
    // there.
    if (!fields.Ok() || text.empty()) return;
    if (const std::optional<Color> color = Color::FromHex(text)) out = *color;
    else fields.Fail(key, "is not a colour written #RRGGBB or #RRGGBBAA");
}

// The pattern's two colours, "colors": ["#RRGGBB", "#RRGGBB"].
void PatternColors(FieldReader& f, std::array<Color, 2>& colors) {
    const nlohmann::json* list = f.Array("colors", Required.AtMost(2));
    // The rule on the read sets only the upper bound; this catches a list of none or one.
    if (list && list->size() != 2) f.Fail("colors", "must list two colours");
    for (size_t i = 0; f.Ok() && list && i < 2; ++i) {
        const std::optional<Color> c = (*list)[i].is_string() ? Color::FromHex((*list)[i].get<std::string>()) : std::nullopt;
        if (c) colors[i] = *c;
        else f.Fail("colors", "holds something other than a colour written #RRGGBB");
    }
}

std::shared_ptr<Texture> Pattern(const std::string& pattern, const std::array<Color, 2>& c, int count, float slant,
                                 bool vertical, uint64_t seed) {
    if (pattern == "stripes") return ProceduralTexture::Stripes(PatternSize, PatternSize, c[0], c[1], count, vertical, slant);
    // The count goes in for both directions: the default 4 gives squares of 128 / 4 = 32 pixels.
    if (pattern == "checker") return ProceduralTexture::Checker(PatternSize, PatternSize, count, count, c[0], c[1]);
    if (pattern == "gradient") return ProceduralTexture::LinearGradient(PatternSize, PatternSize, Gradient(c[0], c[1]), vertical);
    // Noise has no test of its own, so a new pattern name needs a branch above as well as a place
    // in ReadMaterial's check.
    return ProceduralTexture::Noise(PatternSize, count, c[0], c[1], seed);
}

}  // namespace

std::shared_ptr<Material> ReadMaterial(const nlohmann::json& json, const std::string& where, const std::string& name,
                                       std::string& error) {
    FieldReader f(json, where, error);
    f.OnlyKnown({"color", "pattern", "colors", "count", "slant", "vertical", "rim", "shader"});
    Color color = Color::White();
    Color rim = Color::Black();
    std::string pattern = "plain", shader = "lit";
    int count = 4;
    float slant = 0;
    bool vertical = false;
    ColorField(f, "color", color, Optional);
    ColorField(f, "rim", rim, Optional);
    f.String("pattern", pattern, Optional);
    f.String("shader", shader, Optional);
    // Stripes or squares across a texture of PatternSize pixels.
    f.Int("count", count, Optional.In(1, 256));
    f.Float("slant", slant, Optional.In(-10, 10));
    f.Bool("vertical", vertical, Optional);
    if (f.Ok() && pattern != "plain" && pattern != "stripes" && pattern != "checker" && pattern != "gradient" && pattern != "noise")
        f.Fail("pattern", "is none of plain, stripes, checker, gradient, noise");
    if (f.Ok() && shader != "lit" && shader != "unlit") f.Fail("shader", "is neither lit nor unlit");
    std::array<Color, 2> colors{Color::White(), Color::White()};
    // The colours are demanded only here, so a plain material may leave them out.
    if (f.Ok() && pattern != "plain") PatternColors(f, colors);
    if (!f.Ok()) return nullptr;

    auto material = std::make_shared<Material>(shader == "lit" ? ShaderKind::Lit : ShaderKind::Unlit, name);
    material->SetColor(color);
    if (color.a < 1) material->SetBlend(BlendMode::Alpha);
    // Seeding from the name gives materials of different names their own noise, while the same
    // name repeats its noise within a run; std::hash does not promise equal values between runs.
    if (pattern != "plain") material->SetMainTexture(Pattern(pattern, colors, count, slant, vertical, std::hash<std::string>{}(name)));
    // Black is the default and stands for no rim, so neither rim property is set.
    if (!(rim == Color::Black())) {
        material->SetColor("_RimColor", rim);
        material->SetFloat("_RimPower", 3);
    }
    return material;
}
