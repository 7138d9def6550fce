// racers/BotUpgradeChooser.h — on the start screen the bot buys an upgrade whenever it can afford
// one: a card that takes a press and shows its price. It goes for the cheapest price shown, or
// for the first affordable card of its list when its settings say so. A card that offers its
// upgrade for watching an advertisement is tried some of the time, once per screen at most, on
// the card that shows the lowest level.
#pragma once

#include "racers/BotChooser.h"

class BotUpgradeChooser : public BotChooser {
public:
    std::string Choose(const BotSettings& settings) override;

private:
    int isTakingAdUpgrade = -1;  // drawn when the first advertisement offer is seen: 0 or 1; 0 once tried
};
