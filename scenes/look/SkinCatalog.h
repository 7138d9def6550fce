// scenes/look/SkinCatalog.h — the skin catalogue and the iron tube as authored in content/skins.json,
// with their materials and headgear meshes, and the roster controller of the main scene
// configured from them.
#pragma once

#include "racers/PlayerSkin.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CharacterController;
class GameObject;
class Material;

struct SkinCatalog {
    std::vector<PlayerSkin> Skins;  // in catalogue order
    std::shared_ptr<Material> IronTubeMaterial;
    int SkinCost = 100;  // trophies for a random skin in the shop

    // Reads the catalogue. Nothing, and one line naming the field in `error`, when content is
    // faulty: the price of a random skin, between two and eight skins named as the roster names
    // them, skin 0 always unlocked, three tubes with their prices each, and the iron tube.
    static std::optional<SkinCatalog> FromJson(const nlohmann::json& json, std::string& error);
    // content/skins.json, read on first use and shared for the run; null after logging one line
    // naming the file and the field.
    static const SkinCatalog* Load();
};

// Adds the roster to an object of the main scene with the loaded catalogue; null (after
// logging) when the catalogue cannot be read.
CharacterController* AddCharacterController(GameObject& object);
