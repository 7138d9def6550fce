// progression/UpgradeAction.h — the handler on an upgrade button: buys the upgrade with points,
// or, while the advertisement offer stands and the points do not cover the price, takes it for
// a watched rewarded advertisement. The upgrade tutorial's button always pays with points, once.
#pragma once

#include "engine/core/Component.h"

class UpgradeAction : public Component {
public:
    bool isUpgradeTutorial = false;  // this is the upgrade tutorial's button
    bool isTutorialPurchased = false;
    bool isSuccessfulPurchase = false;

    // Bound to the button with its view's upgrade index.
    void PurchaseUpgrade(int viewIndex);

private:
    void PurchaseWithAd(int viewIndex);
    // The click and the vibration of a purchase; the tutorial learns that its step is done.
    void FinishPurchase();
};
