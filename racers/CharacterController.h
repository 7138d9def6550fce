// racers/CharacterController.h — the roster of the scene's racers: registers the player (first)
// and the opponents with their path movements and looks, ranks them by distance for the live
// race position, keeps the finishing order, and holds the skin catalogue with its ownership,
// unlock and equip rules (ownership lives in the save keys of SaveController).
#pragma once

#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"
#include "racers/PlayerSkin.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class Character;
class GameObject;
class Material;
class Movement;

class CharacterController : public ControllerBehaviour<CharacterController> {
public:
    // Display names of the skins by catalogue index (shop reports, analytics).
    static constexpr std::array<std::string_view, 8> skinNames{
        "Starter Joe", "Bald Diver", "Afro Guy", "Nerd", "Old Sailor", "Shark", "Blondie", "Afro Girl"};
    // The skin chosen last in the shop or equipped after an unlock; written, read by nobody.
    static constexpr std::string_view SelectedSkinIndexKey = "SelectedSkinIndex";

    // ---- the catalogue ----
    const std::vector<PlayerSkin>& PlayerSkins() const { return playerSkins; }
    // Replaces the catalogue; only its first daily skin keeps the mark (the others are logged).
    void SetPlayerSkins(std::vector<PlayerSkin> skins);
    const std::shared_ptr<Material>& IronTubeMaterial() const { return ironTubeMaterial; }
    void SetIronTubeMaterial(std::shared_ptr<Material> material) { ironTubeMaterial = std::move(material); }
    // Trophies for a random skin in the shop.
    int SkinCost() const { return skinCost; }
    void SetSkinCost(int trophies) { skinCost = trophies; }

    // ---- the roster ----
    // Registers a racer keyed by its scene object, with the Character on the movement's object,
    // and dresses it: in a random skin other than the player's when isRandomSkin, else in
    // forceSkinIndex (clamped into the catalogue). Returns the skin index chosen (before
    // clamping), or -1 when the racer object is registered already.
    int AddCharacter(GameObject& racer, Movement& movement, bool isRandomSkin, int forceSkinIndex);
    // Drops every racer whose movement no longer exists.
    void RemoveNullCharacters();
    // Null when the racer is not registered.
    Movement* GetMovement(const GameObject& racer) const;
    Character* GetCharacter(const GameObject& racer) const;
    // The live movements in registration order.
    std::vector<Movement*> GetAllCharacterMovements() const;

    // 1-based place of the player by distance covered, largest first; equal distances keep
    // registration order, so the player wins ties. 1 when the player is not registered.
    int GetPlayerRacePosition() const;
    // The same for any racer, ranked by path node instead of distance; 1 when not registered.
    int GetOpponentRacePosition(const Movement& movement) const;
    // Freezes the finishing order: every live movement by distance, largest first, stable.
    void SaveCharacterOrder();
    // Empty until the first finish of the scene.
    const std::vector<Ref<Movement>>& MovementsInSavedOrder() const { return movementsInSavedOrder; }

    // ---- skins and tubes ----
    // A skin drawn uniformly from the catalogue among those other than playerSkinIndex.
    int GetRandomCharacterSkinIndex(int playerSkinIndex) const;
    // Dresses the racer in catalogue skin skinIndex (clamped) with its own tube choice, then
    // sizes it by the tuning value CharacterScale. isIronTube has no effect (the player's iron
    // tube comes as a tube override through Character).
    void ChangeCharacterSkin(Character& character, int skinIndex, bool isIronTube);
    // The same with a prepared skin instance (PlayerSkin::Initialize).
    void ChangeCharacterSkin(Character& character, const PlayerSkin& playerSkin, bool isIronTube);
    // A uniform tube index of that skin (skin index clamped into the catalogue); 0 without tubes.
    int GetRandomCharacterTubeIndex(int playerSkinIndex) const;
    // That tube's material (skin index clamped into the catalogue); null when there is none.
    std::shared_ptr<Material> GetCharacterTubeMaterial(int playerSkinIndex, int tubeIndex) const;
    // The icon of the skin unlocked last (index clamped); null with an empty catalogue.
    const SkinIconDescription* GetLastUnlockedCharacterSkinIcon() const;
    int LastUnlockedCharacterSkinIndex() const { return lastUnlockedCharacterSkinIndex; }

    // Owned: always unlocked, or recorded in the save. Tube 0 of an always-unlocked skin is owned.
    bool IsSkinOwned(int skinIndex) const;
    bool IsSkinTubeOwned(int skinIndex, int tubeIndex) const;
    // The iron tube may be ridden once per calendar day of the local clock.
    bool IsIronTubeAvailable() const;

    // Unlocks a random skin not yet owned (earlier skins weigh more); -1 when none is left.
    int UnlockRandomSkin(bool equipInstantly);
    // Unlocks the daily skin and sets the daily-skin flag; -1 when the catalogue has none.
    int UnlockDailySkin(bool equipInstantly);
    // Equips the daily skin with tube 0 once it has been won.
    void EquipDailySkin();
    // Equips the skin unlocked last with tube 0 and dresses the player's racer in it at once.
    void EquipUnlockedSkin();
    // Skins that are neither the daily skin nor always unlocked.
    int GetUnlockableSkinCount() const;
    // Skins recorded as unlocked in the save.
    int GetUnlockedSkinCount() const;
    bool AllUnlockableSkinsUnlocked() const;

    // The roster lives as long as its scene; the game controller never steps it.
    void Initialize() override;
    void Enable() override;
    void Disable() override;

    // One registered racer; the movement reads null once the racer is gone.
    struct Racer {
        Ref<GameObject> object;
        Ref<Movement> movement;
        Ref<Character> character;
    };
    // Every registration in order, for readers that walk the field each frame without copying.
    const std::vector<Racer>& Racers() const { return racers; }

private:

    const Racer* Find(const GameObject& racer) const;
    // The player's racer: the registered one whose movement player control drives.
    const Racer* Player() const;
    // The skin the player rides, as player control knows it.
    static int PlayerSkinIndex();
    int ClampSkinIndex(int skinIndex) const;
    int DailySkinIndex() const;

    std::vector<PlayerSkin> playerSkins;
    std::shared_ptr<Material> ironTubeMaterial;
    std::vector<Racer> racers;  // registration order
    std::vector<Ref<Movement>> movementsInSavedOrder;
    int lastUnlockedCharacterSkinIndex = 1;
    int skinCost = 100;
};
