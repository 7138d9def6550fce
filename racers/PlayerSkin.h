// racers/PlayerSkin.h — one entry of the skin catalogue: the headgear, the body, shorts and
// chest-gear materials, the shop icon, the skin's tubes with their prices, and the tube chosen
// for the racer this instance dresses.
#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

class Material;
class Mesh;

// What a skin's headgear looks like: a mesh in the head's space (the head's centre at the
// origin) and one material per sub-mesh.
struct HeadgearTemplate {
    std::string Name;
    std::shared_ptr<::Mesh> Mesh;
    std::vector<std::shared_ptr<Material>> Materials;
};

// How the screens draw a skin's icon from the interface's pictures: a badge in the background
// colour, the face in the skin tone and the emblem picture tinted in the headgear colour.
struct SkinIconDescription {
    std::string Emblem = "circle";  // a picture of the interface's atlas
    Color Background = Color::White();
    Color Face = Color::White();
    Color Headgear = Color::White();
    std::string Description;  // what the icon shows, for the screens and accessibility text
};

class PlayerSkin {
public:
    std::shared_ptr<const ::HeadgearTemplate> HeadgearTemplate;
    std::shared_ptr<Material> SkinMaterial;
    std::shared_ptr<Material> ShortsMaterial;
    std::shared_ptr<Material> ChestgearMaterial;  // null: the racer wears no chest gear
    SkinIconDescription SkinIcon;
    std::vector<std::shared_ptr<Material>> TubeMaterials;  // tube index = position in the list
    std::vector<int> TubePrices{5, 20, 50};                 // trophies per tube, in the shop
    bool AlwaysUnlocked = false;                            // owned from the start, with its tube 0
    bool IsDailySkin = false;                               // the reward for completing every task

    // The chosen tube, or tube 0 when none is chosen (null when the skin has no tubes).
    std::shared_ptr<Material> SelectedTubeMaterial() const;
    void SetSelectedTubeMaterial(std::shared_ptr<Material> material) { selectedTubeMaterial = std::move(material); }
    // The chosen tube, or a tube drawn anew from TubeMaterials on every read when none is chosen.
    std::shared_ptr<Material> RandomTubeMaterial() const;
    void SetRandomTubeMaterial(std::shared_ptr<Material> material) { selectedTubeMaterial = std::move(material); }

    // A copy for dressing one racer: the same looks and tube list with the chosen tube set to
    // the roster's iron tube when `ironTube`, else to tube `tubeIndex` (clamped into the list).
    // Prices and flags are left at their defaults.
    PlayerSkin Initialize(int tubeIndex, bool ironTube) const;

private:
    std::shared_ptr<Material> selectedTubeMaterial;
};
