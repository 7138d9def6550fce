// racers/Character.cpp — applying a skin to the racer's renderers.
#include "racers/Character.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "racers/CharacterController.h"
#include "racers/PlayerSkin.h"

// Dresses a racer by writing a skin's meshes and materials onto the renderers held in parts, and
// scales and tints its tube. The index form only looks the skin up and passes it to the form that
// does the work; without a roster the count is 0, so every index is refused and the look stays as
// it was. Parts may be absent: each one is tested before use and skipped when empty.
void Character::SetCharacterSkin(int skinIndex, const std::shared_ptr<Material>& overrideTubeMaterial) {
    const CharacterController* roster = CharacterController::Instance();
    const int count = roster ? static_cast<int>(roster->PlayerSkins().size()) : 0;
    if (skinIndex < 0 || skinIndex >= count) {
        Log::Error("Character: there is no skin {} in the catalogue ({} skins)", skinIndex, count);
        return;
    }
    SetCharacterSkin(roster->PlayerSkins()[static_cast<size_t>(skinIndex)], overrideTubeMaterial);
}

void Character::SetCharacterSkin(const PlayerSkin& characterSkin, const std::shared_ptr<Material>& overrideTubeMaterial) {
    if (MeshRenderer* headgear = parts.headgearMeshRenderer.Get()) {
        const HeadgearTemplate* look = characterSkin.HeadgearTemplate.get();
        headgear->SetMesh(look ? look->Mesh : nullptr);
        // A skin without headgear empties the mesh and materials too, so nothing of the previous
        // skin's headgear stays behind.
        headgear->SetMaterials(look ? look->Materials : std::vector<std::shared_ptr<Material>>{});
        headgear->SetEnabled(look != nullptr);
    }
    if (MeshRenderer* chest = parts.chestgearMeshRenderer.Get()) {
        if (characterSkin.ChestgearMaterial) chest->SetMaterial(characterSkin.ChestgearMaterial);
        // Set on every change, so chest gear hidden by one skin comes back with the next that has
        // it.
        chest->SetEnabled(characterSkin.ChestgearMaterial != nullptr);
    }
    if (MeshRenderer* body = parts.characterMeshRenderer.Get()) {
        body->SetMaterials({characterSkin.ShortsMaterial, characterSkin.SkinMaterial});
    }
    for (const Ref<MeshRenderer>& limb : parts.skinMeshRenderers) {
        if (limb) limb->SetMaterial(characterSkin.SkinMaterial);
    }
    if (MeshRenderer* tube = parts.tubeMeshRenderer.Get()) {
        if (overrideTubeMaterial) tube->SetMaterial(overrideTubeMaterial);
        else tube->SetMaterial(isPlayer ? characterSkin.SelectedTubeMaterial() : characterSkin.RandomTubeMaterial());
    }
    // Dressing also ends a bump flash in progress, since alpha 0 clears the overlay.
    SetOverlayMaterialColor(0);
}

void Character::SetCharacterScale(float scale) {
    if (!parts.tubeTransform) return;
    // A scale of 0.2 becomes 0.5 and 8 becomes 5; the result replaces the old scale, so repeated
    // calls do not compound.
    const float s = Mathf::Clamp(scale, 0.5f, 5.0f);
    parts.tubeTransform->SetLocalScale({s, s, s});
}

void Character::SetOverlayMaterialColor(float alpha) {
    MeshRenderer* tube = parts.tubeMeshRenderer.Get();
    // The size is tested before slot 1 is read, because a tube may carry a single material.
    if (!tube || tube->Materials().size() < 2 || !tube->Materials()[1]) return;
    tube->Materials()[1]->SetColor(Color(1, 0, 0, alpha));
}
