// racers/CharacterController.cpp — the roster: registration, race positions and the finishing
// order, and the catalogue's daily-skin check. The skin rules are in CharacterControllerSkins.cpp.
#include "racers/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameErrors.h"
#include "race/Movement.h"
#include "racers/Character.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"

#include <algorithm>

namespace {

// 1-based place of racer `at` when the live racers are ordered by key, largest first, with
// equal keys in registration order. Counts instead of sorting, so the per-frame callers
// (race HUD, crown checks) allocate nothing.
template <class Racers, class Key>
int Place(const Racers& racers, size_t at, Key key) {
    // The racer at `at` must have a live movement, since it is dereferenced unchecked. Both
    // callers find their index by matching a live movement's address, which guarantees it.
    const auto mine = key(*racers[at].movement);
    int place = 1;
    for (size_t i = 0; i < racers.size(); ++i) {
        if (i == at || !racers[i].movement) continue;
        const auto theirs = key(*racers[i].movement);
        // The index test breaks ties without a sort. With distances 50, 80, 80 the racer at index
        // 1 gets place 1, index 2 gets 2 because an equal racer precedes it, and index 0 gets 3.
        if (theirs > mine || (theirs == mine && i < at)) ++place;
    }
    return place;
}

}  // namespace

void CharacterController::SetPlayerSkins(std::vector<PlayerSkin> skins) {
    bool hasDaily = false;
    for (PlayerSkin& skin : skins) {
        if (!skin.IsDailySkin) continue;
        if (hasDaily) {
            Log::Error("Only one skin can be marked as daily skin! Discarding one daily skin.");
            // Works on the by-value parameter before it is moved in. The skin stays in the
            // catalogue as an ordinary one, so the indices that the save records refer to do not
            // shift.
            skin.IsDailySkin = false;
        }
        hasDaily = true;
    }
    playerSkins = std::move(skins);
}

int CharacterController::AddCharacter(GameObject& racer, Movement& movement, bool isRandomSkin, int forceSkinIndex) {
    // A repeated registration returns before anything changes, so the first entry keeps its place
    // in the order and its looks.
    if (Find(racer)) return -1;
    Character* character = movement.GetComponent<Character>();
    racers.push_back({&racer, &movement, character});
    // A random draw overrides whatever index was passed in. PlayerSkinIndex supplies the one to
    // exclude, so the player's skin must be settled before opponents are added.
    if (isRandomSkin) forceSkinIndex = GetRandomCharacterSkinIndex(PlayerSkinIndex());
    if (character) ChangeCharacterSkin(*character, forceSkinIndex, false);
    else Log::Warning("CharacterController: {} has no Character, so it keeps its looks", racer.Name());
    return forceSkinIndex;
}

void CharacterController::RemoveNullCharacters() {
    // Erasing keeps the survivors in order, which the tie rule of the rankings depends on. A racer
    // that lost only its Character stays registered.
    std::erase_if(racers, [](const Racer& r) { return !r.movement; });
}

// The result points into the roster vector, so it must not be kept across AddCharacter or
// RemoveNullCharacters.
const CharacterController::Racer* CharacterController::Find(const GameObject& racer) const {
    for (const Racer& r : racers) {
        if (r.object.Get() == &racer) return &r;
    }
    return nullptr;
}

Movement* CharacterController::GetMovement(const GameObject& racer) const {
    const Racer* r = Find(racer);
    return r ? r->movement.Get() : nullptr;
}

Character* CharacterController::GetCharacter(const GameObject& racer) const {
    const Racer* r = Find(racer);
    return r ? r->character.Get() : nullptr;
}

std::vector<Movement*> CharacterController::GetAllCharacterMovements() const {
    std::vector<Movement*> movements;
    for (const Racer& r : racers) {
        // Gone racers are left out, so an index into this list need not match one into Racers().
        if (r.movement) movements.push_back(r.movement.Get());
    }
    return movements;
}

const CharacterController::Racer* CharacterController::Player() const {
    const PlayerController* player = PlayerController::Instance();
    const Movement* movement = player ? player->Movement() : nullptr;
    // Without this return a null movement would match a roster entry whose own movement is gone.
    if (!movement) return nullptr;
    for (const Racer& r : racers) {
        if (r.movement.Get() == movement) return &r;
    }
    return nullptr;
}

// Without player control in the scene, the saved default skin stands in for it.
int CharacterController::PlayerSkinIndex() {
    const PlayerController* player = PlayerController::Instance();
    return player ? player->PlayerSkinIndex() : SaveController::GetDefaultSkinIndex();
}

int CharacterController::GetPlayerRacePosition() const {
    const Racer* player = Player();
    if (!player) return 1;
    // Player() points into this same vector, so subtracting its start yields the racer's index.
    return Place(racers, static_cast<size_t>(player - racers.data()), [](const Movement& m) { return m.DistanceCovered(); });
}

int CharacterController::GetOpponentRacePosition(const Movement& movement) const {
    for (size_t i = 0; i < racers.size(); ++i) {
        if (racers[i].movement.Get() == &movement) {
            // Racers on the same node tie here, whatever their exact distances, and the earlier
            // registration ranks ahead.
            return Place(racers, i, [](const Movement& m) { return m.CurrentNodeIndex(); });
        }
    }
    return 1;
}

void CharacterController::SaveCharacterOrder() {
    movementsInSavedOrder.clear();
    for (const Racer& r : racers) {
        // Filtered before sorting because the comparator dereferences both sides.
        if (r.movement) movementsInSavedOrder.push_back(r.movement);
    }
    // Stability keeps equal distances in registration order, the same tie rule as Place.
    std::stable_sort(movementsInSavedOrder.begin(), movementsInSavedOrder.end(),
                     [](const Ref<Movement>& a, const Ref<Movement>& b) { return a->DistanceCovered() > b->DistanceCovered(); });
}

void CharacterController::Initialize() { throw NotImplementedError(); }
void CharacterController::Enable() { throw NotImplementedError(); }
void CharacterController::Disable() { throw NotImplementedError(); }
