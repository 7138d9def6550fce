// racers/PlayerSkin.cpp — tube selection of a catalogue entry.
#include "racers/PlayerSkin.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "racers/CharacterController.h"

// Dresses racers with a tube picked from a skin's list. Initialize copies the looks and fixes the
// chosen tube in selectedTubeMaterial, and both getters return that choice first, turning to the
// list only while it is null.
std::shared_ptr<Material> PlayerSkin::SelectedTubeMaterial() const {
    if (selectedTubeMaterial || TubeMaterials.empty()) return selectedTubeMaterial;
    return TubeMaterials.front();
}

std::shared_ptr<Material> PlayerSkin::RandomTubeMaterial() const {
    if (selectedTubeMaterial || TubeMaterials.empty()) return selectedTubeMaterial;
    return TubeMaterials[static_cast<size_t>(Random::Range(0, static_cast<int>(TubeMaterials.size())))];
}

PlayerSkin PlayerSkin::Initialize(int tubeIndex, bool ironTube) const {
    PlayerSkin copy;
    copy.HeadgearTemplate = HeadgearTemplate;
    copy.SkinMaterial = SkinMaterial;
    copy.ShortsMaterial = ShortsMaterial;
    copy.ChestgearMaterial = ChestgearMaterial;
    copy.SkinIcon = SkinIcon;
    copy.TubeMaterials = TubeMaterials;
    if (ironTube) {
        const CharacterController* roster = CharacterController::Instance();
        // Without a loaded roster the choice stays null, so the getters fall back to the skin's
        // own tubes.
        copy.selectedTubeMaterial = roster ? roster->IronTubeMaterial() : nullptr;
    } else if (!TubeMaterials.empty()) {
        // A saved tube index from an older catalogue must not read past the list.
        const int last = static_cast<int>(TubeMaterials.size()) - 1;
        // With three tubes, index 7 becomes 2 and -1 becomes 0.
        copy.selectedTubeMaterial = TubeMaterials[static_cast<size_t>(Mathf::Clamp(tubeIndex, 0, last))];
    }
    return copy;
}
