// racers/BotCollectChooser.cpp — the popup is the bot's while both of its buttons take a press.
#include "racers/BotCollectChooser.h"

#include "racers/BotScreen.h"
#include "racers/BotSettings.h"

std::string BotCollectChooser::Choose(const BotSettings& settings) {
    if (!BotScreen::CanPress(DoubleButton) || !BotScreen::CanPress(CollectButton)) return {};
    if (isDoubling < 0) isDoubling = DrawChance(settings.doublePointsChance) ? 1 : 0;
    return isDoubling == 1 ? DoubleButton : CollectButton;
}
