// racers/BotUpgradeChooser.cpp — reading the upgrade cards: pressable, and a price or the
// advertisement badge shown on them.
#include "racers/BotUpgradeChooser.h"

#include "racers/BotScreen.h"
#include "racers/BotSettings.h"

#include <optional>

namespace {

// Where a card shows its price, and the badge shown instead while it is free for an advertisement.
constexpr const char* PricePath = "UpgradePrice/UpgradePriceText";
constexpr const char* AdBadgePath = "UpgradeAdBadge";
constexpr const char* LevelPath = "UpgradeLevelBadge/UpgradeLevel";

}  // namespace

std::string BotUpgradeChooser::Choose(const BotSettings& settings) {
    if (!settings.isBuyingUpgrades) return {};
    std::string choice;
    std::optional<int> cheapest;
    std::string adOffer;
    std::optional<int> adLevel;
    for (const std::string& card : settings.upgradeButtons) {
        if (!BotScreen::CanPress(card)) continue;
        if (BotScreen::IsShown(card, AdBadgePath)) {
            // A free upgrade goes to the lowest level shown.
            const std::optional<std::string> level = BotScreen::Label(card, LevelPath);
            const std::optional<int> shown = level ? BotScreen::NumberIn(*level) : std::nullopt;
            if (shown && (!adLevel || *shown < *adLevel)) {
                adLevel = shown;
                adOffer = card;
            }
            continue;
        }
        const std::optional<std::string> label = BotScreen::Label(card, PricePath);
        const std::optional<int> price = label ? BotScreen::NumberIn(*label) : std::nullopt;
        if (!price) continue;
        if (!settings.isCheapestUpgradeFirst) return card;
        if (!cheapest || *price < *cheapest) {
            cheapest = price;
            choice = card;
        }
    }
    if (!choice.empty() || adOffer.empty()) return choice;
    if (isTakingAdUpgrade < 0) isTakingAdUpgrade = DrawChance(settings.adUpgradeChance) ? 1 : 0;
    if (isTakingAdUpgrade != 1) return {};
    // One try per screen: without a connection the game says so and the offer stays, and a
    // player would not tap it again and again.
    isTakingAdUpgrade = 0;
    return adOffer;
}
