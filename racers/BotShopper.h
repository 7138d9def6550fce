// racers/BotShopper.h — the bot at the shop and at the iron-tube offer, as a player would go about
// them: at the start menu, once it has a skin's price in trophies and a skin is still locked, it
// opens the shop, buys a random skin, equips it from the new-skin popup, then buys one of that
// skin's tubes when it can afford one (some of the time) and equips the pair; on the results it
// takes the iron-tube offer some of the time. It only names the button to press next; the bot
// presses it through the pointer, so it works the real screens. Chances come from the settings
// and are drawn from the run's seed.
#pragma once

#include "racers/BotSettings.h"

#include <string>
#include <string_view>

class BotShopper {
public:
    struct Press {
        bool isShopping = false;  // the shop or the offer is the bot's business now
        std::string_view button;  // what to press, or empty to wait (an animation, a fade)
    };

    Press Next(const BotSettings& settings);

    // Visits that bought a skin, and tubes bought, in this scene.
    int SkinsBought() const { return skinsBought; }
    int TubesBought() const { return tubesBought; }

private:
    Press AtStartMenu(const BotSettings& settings);
    Press InShop(const BotSettings& settings);
    Press AtOffer(const BotSettings& settings);
    // An affordable tube of the equipped skin that is not owned, or -1; the chance is drawn once.
    int ChooseTube(const BotSettings& settings) const;

    struct Visit {
        bool isShopOpened = false;
        bool isSkinBought = false;
        bool isSkinEquipped = false;
        bool isTubeChosen = false;
        int tube = -1;
        bool isTubeBought = false;
    };
    Visit visit;
    std::string tubeButton;
    bool isOfferDecided = false;
    bool isOfferTaken = false;
    int skinsBought = 0;
    int tubesBought = 0;
};
