// racers/BotShopper.cpp — one step of a shop visit, or of the offer, at a time.
#include "racers/BotShopper.h"

#include "engine/app/RunLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "racers/BotChooser.h"
#include "racers/BotScreen.h"

#include <optional>
#include <vector>

namespace {

// A popup or a screen is up while its root object is active (a fading one counts).
bool IsShown(std::string_view root) { return GameObject::Find(root) != nullptr; }

// The number on a shown label, or nothing.
std::optional<int> ShownNumber(std::string_view within, std::string_view path) {
    const std::optional<std::string> label = BotScreen::Label(within, path);
    return label ? BotScreen::NumberIn(*label) : std::nullopt;
}

// The trophy counters of the tasks popup and of the shop, the skin's price on the unlock button.
std::optional<int> ShownTrophies() {
    if (std::optional<int> shop = ShownNumber("SkinsTrophies", "SkinsTrophiesNumber")) return shop;
    return ShownNumber("TrophyBalance", "TrophyBalanceNumber");
}
std::optional<int> ShownSkinPrice() { return ShownNumber("SkinsUnlockButton", "SkinsUnlockPrice"); }

// What the bot last saw, kept across the scene's reloads as a player keeps it in mind: the start
// menu shows no trophies, so it goes by the counters it saw after the race and in the shop.
struct Seen {
    std::optional<int> trophies;
    std::optional<int> skinPrice;
    std::optional<int> trophiesInShop;  // the balance when it last left the shop
};
RunLocal<Seen> seen;

void NoteTrophies() {
    if (const std::optional<int> trophies = ShownTrophies()) seen.Value().trophies = trophies;
}

}  // namespace

void BotShopper::ForgetWhatWasSeen() { seen = Seen{}; }

BotShopper::Press BotShopper::Next(const BotSettings& settings) {
    NoteTrophies();
    if (IsShown("IronTubePopup")) return AtOffer(settings);
    isOfferDecided = false;
    if (IsShown("StartView")) return AtStartMenu(settings);
    visit = {};
    return {};
}

// It looks in once to learn the skin's price, and again when a balance it has not yet taken to the
// shop reaches that price. Only a visit the bot began is its business.
BotShopper::Press BotShopper::AtStartMenu(const BotSettings& settings) {
    if (visit.isShopOpened) {
        if (IsShown("SkinsPopup")) return InShop(settings);
        seen.Value().trophiesInShop = seen.Value().trophies;
        visit = {};
    }
    const Seen& now = seen;
    const bool wantsLook = !now.skinPrice || (now.trophies && *now.trophies >= *now.skinPrice && now.trophies != now.trophiesInShop);
    if (!wantsLook || !BotScreen::CanPress("SkinsButton")) return {};
    visit.isShopOpened = true;
    return {true, "SkinsButton"};
}

BotShopper::Press BotShopper::InShop(const BotSettings& settings) {
    if (BotScreen::CanPress("SkinUnlockEquipButton")) {
        visit.isSkinEquipped = true;
        return {true, "SkinUnlockEquipButton"};
    }
    if (!visit.isSkinBought) {
        const std::optional<int> price = ShownSkinPrice();
        if (price) seen.Value().skinPrice = price;
        const std::optional<int> trophies = ShownTrophies();
        if (price && trophies && *trophies >= *price && BotScreen::CanPress("SkinsUnlockButton")) {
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

// The tube buttons of the skin on show: locked ones that take a press and show a price within the
// trophies shown.
int BotShopper::ChooseTube(const BotSettings& settings) const {
    const std::optional<int> trophies = ShownTrophies();
    if (!trophies) return -1;
    std::vector<int> affordable;
    for (int t = 0; t < TubeButtons; ++t) {
        const std::string button = "SkinsTubeButton" + std::to_string(t);
        const std::string locked = button + "Locked";
        if (!BotScreen::IsShown(button, locked) || !BotScreen::CanPress(button)) continue;
        const std::optional<int> price = ShownNumber(button, locked + "/" + button + "PricePill/" + button + "Price");
        if (price && *price <= *trophies) affordable.push_back(t);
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
