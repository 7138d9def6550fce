// screens/UpgradeTutorialLocalizationText.h — the upgrade tutorial's list of what upgrades give:
// "+ Speed", "+ Boost" and "+ Points" from the text table, one to a line.
#pragma once

#include "screens/LocalizationText.h"

#include <array>

class UpgradeTutorialLocalizationText : public LocalizationText {
public:
    // The text table's keys of the lines, top to bottom; `key` is not used.
    static constexpr std::array<const char*, 3> lineKeys{"PlusSpeed", "PlusBoost", "PlusPoints"};

    void SetLocalizedText() override;
};
