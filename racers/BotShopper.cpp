// racers/BotShopper.cpp — one step of a shop visit, or of the offer, at a time.
#include "racers/BotShopper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "racers/BotChooser.h"
#include "racers/BotScreen.h"
#include "racers/CharacterController.h"
#include "save/SaveController.h"

#include <vector>

namespace {

// A popup is up while its root object is active (a fading one counts).
bool IsShown(std::string_view popupRoot) { return GameObject::Find(popupRoot) != nullptr; }

}  // namespace

BotShopper::Press BotShopper::Next(const BotSettings& settings) {
    const GameController* game = GameController::Instance();
    const GameState state = game ? game->GameState() : GameState::Loading;
    if (state != GameState::Score) isOfferDecided = false;
    if (state == GameState::Score) return AtOffer(settings);
    if (state == GameState::Start) return AtStartMenu(settings);
    visit = {};
    return {};
}

// Only a visit the bot began is its business: the shop is looked for once it has been opened.
BotShopper::Press BotShopper::AtStartMenu(const BotSettings& settings) {
    if (visit.isShopOpened) {
        if (IsShown("SkinsPopup")) return InShop(settings);
        visit = {};
    }
    const CharacterController* roster = CharacterController::Instance();
    const bool wantsSkin = roster && SaveController::GetTrophyCount() >= roster->SkinCost() && !roster->AllUnlockableSkinsUnlocked();
    if (!wantsSkin || !BotScreen::CanPress("SkinsButton")) return {};
    visit.isShopOpened = true;
    return {true, "SkinsButton"};
}

BotShopper::Press BotShopper::InShop(const BotSettings& settings) {
    if (BotScreen::CanPress("SkinUnlockEquipButton")) {
        visit.isSkinEquipped = true;
        return {true, "SkinUnlockEquipButton"};
    }
    if (!visit.isSkinBought) {
        if (BotScreen::CanPress("SkinsUnlockButton")) {
            visit.isSkinBought = true;
            ++skinsBought;
            return {true, "SkinsUnlockButton"};
        }
        // Nothing to buy after all (the shop is still fading in, or the price is out of reach).
        return {true, BotScreen::CanPress("SkinsCloseButton") ? "SkinsCloseButton" : ""};
    }
    // The unlock animation, then the new-skin popup and its fade.
    if (!visit.isSkinEquipped || IsShown("SkinUnlockPopup")) return {true, ""};
    if (!visit.isTubeChosen) {
        visit.isTubeChosen = true;
        visit.tube = ChooseTube(settings);
        tubeButton = "SkinsTubeButton" + std::to_string(visit.tube);
    }
    if (visit.tube >= 0 && !visit.isTubeBought) {
        if (!BotScreen::CanPress(tubeButton)) return {true, ""};
        visit.isTubeBought = true;
        ++tubesBought;
        return {true, tubeButton};
    }
    // Equipping the tube closes the shop; without one there is nothing more to do in it.
    const std::string_view leave = visit.tube >= 0 ? "SkinsSelectButton" : "SkinsCloseButton";
    return {true, BotScreen::CanPress(leave) ? leave : ""};
}

int BotShopper::ChooseTube(const BotSettings& settings) const {
    const CharacterController* roster = CharacterController::Instance();
    if (!roster || roster->PlayerSkins().empty()) return -1;
    const int skin = SaveController::GetDefaultSkinIndex();
    if (skin < 0 || skin >= static_cast<int>(roster->PlayerSkins().size())) return -1;
    const PlayerSkin& look = roster->PlayerSkins()[static_cast<size_t>(skin)];
    const int trophies = SaveController::GetTrophyCount();
    std::vector<int> affordable;
    for (int t = 0; t < static_cast<int>(look.TubePrices.size()) && t < static_cast<int>(look.TubeMaterials.size()); ++t) {
        if (!roster->IsSkinTubeOwned(skin, t) && look.TubePrices[static_cast<size_t>(t)] <= trophies) affordable.push_back(t);
    }
    if (affordable.empty() || !DrawChance(settings.tubeChance)) return -1;
    return affordable[static_cast<size_t>(Random::Range(0, static_cast<int>(affordable.size())))];
}

BotShopper::Press BotShopper::AtOffer(const BotSettings& settings) {
    if (!IsShown("IronTubePopup")) return {};
    if (!isOfferDecided) {
        isOfferDecided = true;
        isOfferTaken = DrawChance(settings.ironTubeChance);
    }
    const std::string_view choice = isOfferTaken ? "IronTubeWatchAndTryButton" : "IronTubeNoThanksButton";
    return {true, BotScreen::CanPress(choice) ? choice : ""};
}
