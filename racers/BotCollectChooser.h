// racers/BotCollectChooser.h — on the points popup after a race the bot takes double points
// through the rewarded card some of the time and collects them plainly otherwise, decided once
// per popup.
#pragma once

#include "racers/BotChooser.h"

class BotCollectChooser : public BotChooser {
public:
    static constexpr const char* DoubleButton = "DoubleButton";
    static constexpr const char* CollectButton = "CollectButton";

    std::string Choose(const BotSettings& settings) override;

private:
    int isDoubling = -1;  // drawn when the popup is first seen: 0 or 1
};
