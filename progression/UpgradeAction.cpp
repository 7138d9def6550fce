// progression/UpgradeAction.cpp — choosing between paying with points and watching an advertisement.
#include "progression/UpgradeAction.h"

#include "audio/AudioController.h"
#include "engine/core/Ref.h"
#include "flow/GameFlow.h"
#include "progression/UpgradeController.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"

#include <string>

// Settles for each click how the upgrade is paid. The points path finishes within the call, while
// the advertisement path finishes in a callback; both record their result in isSuccessfulPurchase
// and meet in FinishPurchase, which does nothing without a success.
void UpgradeAction::PurchaseUpgrade(int viewIndex) {
    UpgradeController* upgrades = UpgradeController::Instance();
    if (!upgrades) return;
    if (isUpgradeTutorial) {
        if (isTutorialPurchased) return;
        SendDeltaEvent::TutorialScheme("1", 1, "upgrade", 3);
    }
    // Cleared before the paths split, so a skipped advertisement does not leave an earlier click's
    // success standing.
    isSuccessfulPurchase = false;
    // When neither way is open, the click falls through to the points path, which refuses it and
    // returns false.
    if (!isUpgradeTutorial && upgrades->CanPurchaseUpgradeWithAd(viewIndex) && !upgrades->CanPurchaseUpgrade(viewIndex)) {
        PurchaseWithAd(viewIndex);
        return;
    }
    if (NimboWrapper* nimbo = NimboWrapper::Instance()) nimbo->NativeLog("UpgradeAction:: PurchaseUpgrade :: Without RV");
    isSuccessfulPurchase = upgrades->PurchaseUpgrade(viewIndex);
    FinishPurchase();
}

// A skipped or failed advertisement changes nothing.
void UpgradeAction::PurchaseWithAd(int viewIndex) {
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!nimbo) return;
    nimbo->NativeLog("UpgradeAction:: PurchaseUpgrade :: ShowRV");
    if (nimbo->NoInternetConnectionPopup()) return;
    // The callback may run after this call has returned, so it tests this reference before
    // touching the component.
    Ref<UpgradeAction> self = this;
    nimbo->ShowRV().Done([self, viewIndex](bool success) {
        if (NimboWrapper* n = NimboWrapper::Instance()) {
            n->NativeLog("UpgradeAction:: PurchaseUpgrade :: ShowRV success = " + std::string(success ? "True" : "False"));
        }
        UpgradeController* upgrades = UpgradeController::Instance();
        if (!self || !success || !upgrades) return;
        upgrades->PurchaseUpgradeWithAd(viewIndex);
        self->isSuccessfulPurchase = true;
        self->FinishPurchase();
    });
}

void UpgradeAction::FinishPurchase() {
    if (!isSuccessfulPurchase) return;
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlaySound(SoundType::UIClick, 1);
        audio->PlayVibration(HapticKind::Selection, false);
    }
    // Setting the flag only after a success lets a refused tutorial click be repeated, yet reports
    // the step once.
    if (isUpgradeTutorial && !isTutorialPurchased) {
        isTutorialPurchased = true;
        GameFlow::Run(FlowStep::TutorialSetUpgradeTutorialPassed);
    }
}
