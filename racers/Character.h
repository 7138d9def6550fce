// racers/Character.h — a racer's looks: dresses the racer in a skin (headgear, chest gear, body
// and tube materials), sizes it, flashes the red overlay over its tube when it is bumped from
// behind, and carries the name shown above it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/IRacerOverlay.h"

#include <memory>
#include <string>
#include <vector>

class Material;
class MeshRenderer;
class PlayerSkin;
class Transform;

// The renderers and placements a racer's look is made of (the look builder fills them in).
struct CharacterParts {
    Ref<Transform> tubeTransform;            // scaled by SetCharacterScale, with everything on it
    Ref<MeshRenderer> headgearMeshRenderer;  // takes the headgear's mesh and materials
    Ref<MeshRenderer> chestgearMeshRenderer; // hidden when the skin has no chest gear
    Ref<MeshRenderer> characterMeshRenderer; // the body: slot 0 shorts, slot 1 skin
    // Body parts posed on their own (torso and head, arms), drawn in the skin material.
    std::vector<Ref<MeshRenderer>> skinMeshRenderers;
    Ref<MeshRenderer> tubeMeshRenderer;      // slot 0 the tube, slot 1 (when present) the overlay
};

class Character : public Component, public IRacerOverlay {
public:
    void Configure(CharacterParts value) { parts = std::move(value); }
    const CharacterParts& Parts() const { return parts; }

    // The player's racer rides its chosen tube; opponents ride a random one of their skin.
    bool IsPlayer() const { return isPlayer; }
    void SetIsPlayer(bool value) { isPlayer = value; }
    // The name on the label above the racer (opponents get a generated nickname).
    const std::string& NickName() const { return nickName; }
    void SetNickName(std::string value) { nickName = std::move(value); }

    // Dresses the racer in the roster's catalogue skin at skinIndex (logged and ignored when the
    // catalogue has no such skin). A given tube material replaces the skin's tube.
    void SetCharacterSkin(int skinIndex, const std::shared_ptr<Material>& overrideTubeMaterial = nullptr);
    void SetCharacterSkin(const PlayerSkin& characterSkin, const std::shared_ptr<Material>& overrideTubeMaterial = nullptr);
    // The tube, with the rider on it, to clamp(scale, 0.5, 5) on every axis.
    void SetCharacterScale(float scale);
    // The overlay over the tube in red with this alpha (0 clears it), when the tube has one.
    // Allocation-free: the back-bump flash calls it every frame.
    void SetOverlayMaterialColor(float alpha) override;

private:
    CharacterParts parts;
    bool isPlayer = false;
    std::string nickName;
};
