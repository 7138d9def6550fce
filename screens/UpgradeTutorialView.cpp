// screens/UpgradeTutorialView.cpp — the tutorial upgrade's price.
#include "screens/UpgradeTutorialView.h"

#include "engine/ui/Text.h"
#include "progression/UpgradeController.h"
#include "screens/TutorialController.h"

#include <string>

// Writes the current price of the upgrade the tutorial controller points at. If the label or
// either controller is missing, the text is left as it was.
void UpgradeTutorialView::UpdateView() {
    const TutorialController* tutorial = TutorialController::Instance();
    const UpgradeController* upgrades = UpgradeController::Instance();
    if (!upgradePriceText || !tutorial || !upgrades) return;
    upgradePriceText->SetText(std::to_string(upgrades->GetUpgradePrice(tutorial->UpgradeTutorialUpgradeIndex())));
}
