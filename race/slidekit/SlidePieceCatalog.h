// race/slidekit/SlidePieceCatalog.h — the game's slide pieces by name, read from
// content/tracks/pieces.json, and the recipe's JSON form (stored tracks carry the recipes of
// their pieces so the renderer can rebuild each mesh).
#pragma once

#include "race/slidekit/SlidePieceRecipe.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SlidePieceCatalog {
public:
    // Reads {"pieces": [recipe, ...]}; names must be unique. Nothing, and one line in
    // `error`, on a faulty entry.
    static std::optional<SlidePieceCatalog> FromJson(const nlohmann::json& json, std::string& error);

    // The recipe of that name, or null.
    const SlidePieceRecipe* Find(std::string_view name) const;
    const std::vector<SlidePieceRecipe>& Pieces() const { return pieces; }

    // One recipe; `where` names it in faults.
    static std::optional<SlidePieceRecipe> RecipeFromJson(const nlohmann::json& json, const std::string& where, std::string& error);
    // The recipe as a JSON object text, fields in a fixed order.
    static std::string RecipeToJson(const SlidePieceRecipe& recipe);

    static std::string_view ShapeName(PieceShape shape);
    static std::optional<PieceShape> ShapeFromName(std::string_view name);

private:
    std::vector<SlidePieceRecipe> pieces;
};
