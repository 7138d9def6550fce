// racers/CharacterControllerSkins.cpp — the skin rules of the roster: random skins for the
// opponents, dressing, ownership through the save keys, unlocks, equipping and the iron tube.
#include "racers/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Clock.h"
#include "flow/GameController.h"
#include "racers/Character.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"

#include <algorithm>

int CharacterController::ClampSkinIndex(int skinIndex) const {
    // With 8 skins, 12 becomes 7 and -3 becomes 0. An empty catalogue would make the upper bound
    // -1, so callers that index with the result check for emptiness first.
    return Mathf::Clamp(skinIndex, 0, static_cast<int>(playerSkins.size()) - 1);
}

int CharacterController::DailySkinIndex() const {
    for (size_t s = 0; s < playerSkins.size(); ++s) {
        // SetPlayerSkins leaves at most one mark, so the first hit is the only one.
        if (playerSkins[s].IsDailySkin) return static_cast<int>(s);
    }
    return -1;
}

int CharacterController::GetRandomCharacterSkinIndex(int playerSkinIndex) const {
    const int count = static_cast<int>(playerSkins.size());
    // An index outside the catalogue excludes nothing, so the draw covers every skin.
    if (playerSkinIndex < 0 || playerSkinIndex >= count) return Random::Range(0, count);
    if (count < 2) {
        Log::Error("CharacterController: the catalogue needs two skins so that opponents differ from the player");
        return 0;
    }
    // One draw among the other skins: uniform, and it cannot loop however small the catalogue.
    const int drawn = Random::Range(0, count - 1);
    // Shifting the upper part closes the gap at the player's skin. With 8 skins and the player in
    // 3, draws 0 to 2 stand and 3 to 6 become 4 to 7.
    return drawn >= playerSkinIndex ? drawn + 1 : drawn;
}

void CharacterController::ChangeCharacterSkin(Character& character, int skinIndex, bool isIronTube) {
    if (playerSkins.empty()) {
        Log::Error("CharacterController: the skin catalogue is empty");
        return;
    }
    ChangeCharacterSkin(character, playerSkins[static_cast<size_t>(ClampSkinIndex(skinIndex))], isIronTube);
}

void CharacterController::ChangeCharacterSkin(Character& character, const PlayerSkin& playerSkin, bool /*isIronTube*/) {
    character.SetCharacterSkin(playerSkin);
    // Without a game controller the skin is still applied and the racer keeps the scale it had.
    if (GameController* game = GameController::Instance()) character.SetCharacterScale(game->GameSettings().CharacterScale);
}

int CharacterController::GetRandomCharacterTubeIndex(int playerSkinIndex) const {
    if (playerSkins.empty()) return 0;
    // GetCharacterTubeMaterial clamps the same way, so passing both methods the same skin index
    // keeps the drawn tube and its material on one skin.
    const auto& tubes = playerSkins[static_cast<size_t>(ClampSkinIndex(playerSkinIndex))].TubeMaterials;
    return Random::Range(0, static_cast<int>(tubes.size()));
}

std::shared_ptr<Material> CharacterController::GetCharacterTubeMaterial(int playerSkinIndex, int tubeIndex) const {
    if (playerSkins.empty()) return nullptr;
    const auto& tubes = playerSkins[static_cast<size_t>(ClampSkinIndex(playerSkinIndex))].TubeMaterials;
    // Unlike the skin index, the tube index is not clamped: with 3 tubes, index 3 gives null, not
    // the last tube.
    if (tubeIndex < 0 || tubeIndex >= static_cast<int>(tubes.size())) return nullptr;
    return tubes[static_cast<size_t>(tubeIndex)];
}

const SkinIconDescription* CharacterController::GetLastUnlockedCharacterSkinIcon() const {
    if (playerSkins.empty()) return nullptr;
    // Points into the catalogue, so the icon must not be kept across SetPlayerSkins. The index
    // starts at 1, so before any unlock this is the second skin's icon, or the first's in a
    // catalogue of one.
    return &playerSkins[static_cast<size_t>(ClampSkinIndex(lastUnlockedCharacterSkinIndex))].SkinIcon;
}

bool CharacterController::IsSkinOwned(int skinIndex) const {
    // The range test must come before the element access. For an index outside the catalogue the
    // save alone decides.
    const bool always = skinIndex >= 0 && skinIndex < static_cast<int>(playerSkins.size()) &&
                        playerSkins[static_cast<size_t>(skinIndex)].AlwaysUnlocked;
    return always || SaveController::IsSkinUnlocked(skinIndex);
}

bool CharacterController::IsSkinTubeOwned(int skinIndex, int tubeIndex) const {
    // Only tube 0 comes free with an always-unlocked skin; its other tubes still need a record in
    // the save.
    const bool always = tubeIndex == 0 && skinIndex >= 0 && skinIndex < static_cast<int>(playerSkins.size()) &&
                        playerSkins[static_cast<size_t>(skinIndex)].AlwaysUnlocked;
    return always || SaveController::IsSkinTubeUnlocked(skinIndex, tubeIndex);
}

bool CharacterController::IsIronTubeAvailable() const {
    // A later calendar date than the last ride, so a ride today locks the tube until midnight
    // and a clock turned back cannot unlock it.
    return Clock::Now().Date() > SaveController::GetLastIronTubeUseTime().Date();
}

int CharacterController::UnlockRandomSkin(bool equipInstantly) {
    const int count = static_cast<int>(playerSkins.size());
    // Skin s enters the draw count - s times, so earlier skins come out more often.
    std::vector<int> candidates;
    for (int s = 0; s < count; ++s) {
        const PlayerSkin& skin = playerSkins[static_cast<size_t>(s)];
        // Asks about tube 0, the same tube that is recorded below, so a skin won here drops out of
        // later draws.
        if (skin.AlwaysUnlocked || skin.IsDailySkin || SaveController::IsSkinTubeUnlocked(s, 0)) continue;
        // With 4 skins all open, the list holds 4, 3, 2 and 1 entries, so skin 0 has 4 chances in
        // 10 and skin 3 has 1. The weight is at least 1, so the last skin can still come up.
        candidates.insert(candidates.end(), static_cast<size_t>(count - s), s);
    }
    if (candidates.empty()) return -1;
    const int s = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    // Remembered even when the skin is not equipped, because the icon query and EquipUnlockedSkin
    // work from this index later.
    lastUnlockedCharacterSkinIndex = s;
    SaveController::SaveUnlockedSkin(s, 0);
    // Changes only the saved default. The racer in the scene is not redressed here;
    // EquipUnlockedSkin does that.
    if (equipInstantly) SaveController::SaveDefaultSkin(s, 0);
    return s;
}

int CharacterController::UnlockDailySkin(bool equipInstantly) {
    const int daily = DailySkinIndex();
    // Leaves before any write, so the last unlocked skin and the save stay as they were.
    if (daily < 0) {
        Log::Error("No Daily Skin found when trying to unlock one!");
        return -1;
    }
    lastUnlockedCharacterSkinIndex = daily;
    SaveController::SaveUnlockedSkin(daily, 0);
    if (equipInstantly) SaveController::SaveDefaultSkin(daily, 0);
    // EquipDailySkin tests this flag, not the ownership record, so it refuses until this call has
    // been made.
    SaveController::SetDailySkinUsed();
    return daily;
}

void CharacterController::EquipDailySkin() {
    const int daily = DailySkinIndex();
    if (daily < 0) return;
    if (!SaveController::IsDailySkinUsed()) {
        Log::Warning("Cannot equip Daily Skin because it is not unlocked!");
        return;
    }
    SaveController::SaveDefaultSkin(daily, 0);
}

void CharacterController::EquipUnlockedSkin() {
    if (playerSkins.empty()) return;
    // Needed for a catalogue of one skin, where the initial index 1 becomes 0.
    const int s = ClampSkinIndex(lastUnlockedCharacterSkinIndex);
    HCKeyStore::SetInt(SelectedSkinIndexKey, s);
    SaveController::SaveDefaultSkin(s, 0);
    // The choice is saved before the racer is looked up, so it holds even when no player is
    // registered or the racer has no Character.
    const Racer* player = Player();
    if (player && player->character) {
        ChangeCharacterSkin(*player->character, playerSkins[static_cast<size_t>(s)].Initialize(0, false), false);
    }
}

int CharacterController::GetUnlockableSkinCount() const {
    return static_cast<int>(std::count_if(playerSkins.begin(), playerSkins.end(),
                                          [](const PlayerSkin& s) { return !s.IsDailySkin && !s.AlwaysUnlocked; }));
}

int CharacterController::GetUnlockedSkinCount() const {
    int unlocked = 0;
    // Counts every recorded skin, the daily one included, so it can exceed GetUnlockableSkinCount.
    // With 6 unlockable skins and the daily one all recorded, this gives 7 against 6.
    for (int s = 0; s < static_cast<int>(playerSkins.size()); ++s) unlocked += SaveController::IsSkinUnlocked(s) ? 1 : 0;
    return unlocked;
}

bool CharacterController::AllUnlockableSkinsUnlocked() const {
    for (int s = 0; s < static_cast<int>(playerSkins.size()); ++s) {
        const PlayerSkin& skin = playerSkins[static_cast<size_t>(s)];
        // One open skin settles the answer. A catalogue that is empty or has nothing to unlock
        // counts as complete.
        if (!skin.IsDailySkin && !skin.AlwaysUnlocked && !IsSkinOwned(s)) return false;
    }
    return true;
}
