// progression/UpgradeServices.h — what the upgrades ask of the upgrade tutorial. The scenes bind
// each one at start-up through the tutorial's Instance() at call time; an unbound service
// answers a neutral value and does nothing.
#pragma once

#include <functional>

struct UpgradeServices {
    // The upgrade tutorial shows, or is about to: no pulse, no reminder, no advertisement offer.
    static inline std::function<bool()> WillShowUpgradeTutorial;
    // The tutorial's upgrade button has bought its upgrade.
    static inline std::function<void()> SetUpgradeTutorialPassed;

    static bool IsUpgradeTutorialAboutToShow() { return WillShowUpgradeTutorial && WillShowUpgradeTutorial(); }

    static void UnbindAll() {
        WillShowUpgradeTutorial = {};
        SetUpgradeTutorialPassed = {};
    }
};
