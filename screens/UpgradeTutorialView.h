// screens/UpgradeTutorialView.h — the upgrade pointer over the start menu: the tutorial's own
// card for the upgrade it points at, with that upgrade's current price, and a hand bouncing
// toward it. The card's button is the upgrade tutorial's (UpgradeAction with isUpgradeTutorial).
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

class Text;

class UpgradeTutorialView : public ViewBehaviour {
public:
    Ref<Text> upgradePriceText;

    // The price of the tutorial's upgrade as a plain integer.
    void UpdateView() override;

protected:
    void OnEnable() override { UpdateView(); }
};
