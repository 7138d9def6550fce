// racers/BotShopper.h — the bot at the shop and at the iron-tube offer, as a player would go about
// them, from what the screens show: the start menu shows no trophies, so it keeps in mind the
// trophy counters it saw (after a race on the tasks popup, and in the shop) and the skin's price
// on the shop's unlock button. It looks into the shop once to learn the price, and again when a
// balance it saw reaches it; in the shop it buys a random skin when the counter reaches the shown
// price and the unlock button takes a press, equips it from the new-skin popup, then buys one of
// that skin's locked tubes whose shown price is within the counter (some of the time) and equips
// the pair; on the results it takes the iron-tube offer some of the time. It only names the
// button to press next; the bot presses it through the pointer, so it works the real screens.
// Chances come from the settings and are drawn from the run's seed.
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
    // Clears what the bot keeps in mind of the counters and the price, as for a player new to the
    // game (kept for the run otherwise, across the scene's reloads).
    static void ForgetWhatWasSeen();

    // Visits that bought a skin, and tubes bought, in this scene.
    int SkinsBought() const { return skinsBought; }
    int TubesBought() const { return tubesBought; }

private:
    Press AtStartMenu(const BotSettings& settings);
    Press InShop(const BotSettings& settings);
    Press AtOffer(const BotSettings& settings);
    // A tube of the skin on show that it can afford, or -1; the chance is drawn once.
    static constexpr int TubeButtons = 3;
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
