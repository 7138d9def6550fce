// race/slidekit/SlidePieceCatalog.cpp — reading and writing piece recipes.
#include "race/slidekit/SlidePieceCatalog.h"

#include "engine/platform/FieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace {

// Reads piece recipes from JSON, writes them back as text and keeps the catalogue's list for
// lookup by name. FromJson hands each list entry to RecipeFromJson, which checks the fields one by
// one, turns the shape word into a PieceShape through this table, then applies the rules of that
// family. Stored tracks read their recipes through the same RecipeFromJson, so a changed field or
// range affects them as well as the catalogue. Reading gives up at the first faulty entry and
// returns no partial catalogue.
constexpr std::array<std::pair<PieceShape, std::string_view>, 9> ShapeNames{{
    {PieceShape::Start, "Start"},
    {PieceShape::Straight, "Straight"},
    {PieceShape::Curve, "Curve"},
    {PieceShape::SBend, "SBend"},
    {PieceShape::Helix, "Helix"},
    {PieceShape::Drop, "Drop"},
    {PieceShape::RunOut, "RunOut"},
    {PieceShape::Jump, "Jump"},
    {PieceShape::Finish, "Finish"},
}};

// The recipe makes a piece the builder can chain: a sane length and, per family, what it needs.
void CheckRecipe(const SlidePieceRecipe& s, FieldReader& f) {
    // Both counts default to 0 and the range checks accept 0, so a start recipe that leaves them
    // out is refused here.
    if (s.Shape == PieceShape::Start && (s.StartNodes < 3 || s.EntranceMarkers < 2))
        return f.Fail("startNodes", "needs at least 3 nodes and 2 entrance markers on a start piece");
    // A jump 40 long may have a gap of up to 24; the rest is left for the kicker and the landing.
    if (s.Shape == PieceShape::Jump && (s.Gap <= 0 || s.Gap > s.Length * 0.6f))
        return f.Fail("gap", "must be above 0 and at most 0.6 of the length on a jump piece");
    // The turn eases over this share at both ends, so 0.5 would leave no steady part; the default
    // 0.15 leaves 0.7 of the length.
    if (s.Shape == PieceShape::Helix && (s.Ease <= 0 || s.Ease >= 0.5f)) return f.Fail("ease", "must be between 0 and 0.5");
}

}  // namespace

std::string_view SlidePieceCatalog::ShapeName(PieceShape shape) {
    for (const auto& [s, name] : ShapeNames) {
        if (s == shape) return name;
    }
    // Reached only by a value outside the table, so a new PieceShape needs its row there or it is
    // written as a straight.
    return "Straight";
}

// The match is exact, including case: "SBend" is found, "sbend" is not.
std::optional<PieceShape> SlidePieceCatalog::ShapeFromName(std::string_view name) {
    for (const auto& [s, n] : ShapeNames) {
        if (n == name) return s;
    }
    return std::nullopt;
}

std::optional<SlidePieceRecipe> SlidePieceCatalog::RecipeFromJson(const nlohmann::json& json, const std::string& where,
                                                              std::string& error) {
    FieldReader f(json, where, error);
    // Every key RecipeToJson writes has to be listed here, since stored tracks are read back
    // through this method.
    f.OnlyKnown({"name", "shape", "length", "turn", "bank", "slope", "ease", "kickSlope", "landSlope", "gap", "startNodes",
                 "entranceMarkers"});
    SlidePieceRecipe s;
    std::string shape;
    f.String("name", s.Name);
    f.String("shape", shape);
    // Lengths in world units, angles in degrees.
    f.Float("length", s.Length, Required.In(4, 2000));
    f.Float("turn", s.Turn, Optional.In(-1080, 1080));
    f.Float("bank", s.Bank, Optional.In(-90, 90));
    f.Float("slope", s.Slope, Optional.In(-89, 89));
    f.Float("ease", s.Ease, Optional.In(0, 1));
    f.Float("kickSlope", s.KickSlope, Optional.In(-89, 89));
    f.Float("landSlope", s.LandSlope, Optional.In(-89, 89));
    f.Float("gap", s.Gap, Optional.In(0, 2000));
    f.Int("startNodes", s.StartNodes, Optional.In(0, 1000));
    f.Int("entranceMarkers", s.EntranceMarkers, Optional.In(0, 1000));
    if (!f.Ok()) return std::nullopt;
    const auto parsed = ShapeFromName(shape);
    if (!parsed) {
        f.Fail("shape", fmt::format("'{}' is not a piece shape", shape));
        return std::nullopt;
    }
    s.Shape = *parsed;
    // The family rules need the parsed shape, so they run only once it is set.
    CheckRecipe(s, f);
    if (!f.Ok()) return std::nullopt;
    return s;
}

// The doubled braces are format escapes for single ones. The name goes through the JSON library
// for its quotes and escapes; shape names are plain letters and need none.
std::string SlidePieceCatalog::RecipeToJson(const SlidePieceRecipe& s) {
    return fmt::format(
        R"({{"name": {}, "shape": "{}", "length": {}, "turn": {}, "bank": {}, "slope": {}, "ease": {}, )"
        R"("kickSlope": {}, "landSlope": {}, "gap": {}, "startNodes": {}, "entranceMarkers": {}}})",
        nlohmann::json(s.Name).dump(), ShapeName(s.Shape), s.Length, s.Turn, s.Bank, s.Slope, s.Ease, s.KickSlope, s.LandSlope, s.Gap, s.StartNodes,
        s.EntranceMarkers);
}

std::optional<SlidePieceCatalog> SlidePieceCatalog::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "pieces", error);
    f.OnlyKnown({"pieces"});
    const nlohmann::json* list = f.Array("pieces", Required.AtMost(1000));
    if (!list) return std::nullopt;
    SlidePieceCatalog catalog;
    for (size_t i = 0; i < list->size(); ++i) {
        auto recipe = RecipeFromJson((*list)[i], fmt::format("pieces[{}]", i), error);
        if (!recipe) return std::nullopt;
        // Checked before the recipe is added, so it cannot collide with itself.
        if (catalog.Find(recipe->Name)) {
            error = fmt::format("pieces[{}]: the name '{}' is taken", i, recipe->Name);
            return std::nullopt;
        }
        catalog.pieces.push_back(std::move(*recipe));
    }
    return catalog;
}

// The pointer leads into the catalogue's own list, so it must not outlive the catalogue.
const SlidePieceRecipe* SlidePieceCatalog::Find(std::string_view name) const {
    for (const SlidePieceRecipe& s : pieces) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}
