// screens/UpgradeView.cpp — drawing one upgrade button from the upgrade controller.
#include "screens/UpgradeView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/UpgradeController.h"
#include "screens/PulsingButtonAnimator.h"

#include <string>

namespace {

// Draws one upgrade button from the state of UpgradeController. UpdateView reads level, price,
// value and the two ways to buy, then picks one of three faces through SetFace and starts or stops
// the pulse through SetPulsing. The scene references are tested before use, so a button may lack
// some of its parts. The one piece of state kept between redraws is isPulsing.
void SetShown(const Ref<GameObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}

}  // namespace

std::string UpgradeView::DescriptionText(float upgradeValue) {
    // The value is a multiplier, so 1.25 gives "+25%". Rounding absorbs float error that
    // truncation would turn into a percent too few.
    return "+" + std::to_string(Mathf::RoundToInt((upgradeValue - 1) * 100)) + "%";
}

void UpgradeView::UpdateView() {
    UpgradeController* upgrades = UpgradeController::Instance();
    if (!upgrades) return;
    const int index = upgradeViewIndex;
    if (upgradeLevelText) upgradeLevelText->SetText(std::to_string(upgrades->GetUpgradeLevel(index)));
    if (upgradePriceText) upgradePriceText->SetText(std::to_string(upgrades->GetUpgradePrice(index)));
    if (upgradeDescriptionText) upgradeDescriptionText->SetText(DescriptionText(upgrades->GetUpgradeValue(index)));

    const bool canBuy = upgrades->CanPurchaseUpgrade(index);
    const bool hasAdOffer = upgrades->CanPurchaseUpgradeWithAd(index);
    // Points come first: a player who can afford the upgrade sees the price even when an
    // advertisement offer is open.
    const bool showsAdOffer = hasAdOffer && !canBuy;
    SetShown(upgradeAdContainer, showsAdOffer);
    SetShown(upgradePriceContainer, !showsAdOffer);
    if (showsAdOffer) {
        SetFace(upgradeAdButtonSprite, upgradeNormalAlpha, true);
    } else if (canBuy) {
        SetFace(upgradePointsButtonSprite, upgradeNormalAlpha, true);
    } else {
        SetFace(upgradeDisabledButtonSprite, upgradeDisabledAlpha, false);
    }
    // Either way to buy makes the button pulse, but not while the upgrade tutorial is about to
    // show.
    SetPulsing(!UpgradeController::IsUpgradeTutorialAboutToShow() && (canBuy || hasAdOffer));
}

// The face takes the look; the title and the symbol are drawn in white at `alpha`.
void UpgradeView::SetFace(const SpriteLook& look, float alpha, bool isInteractable) {
    if (upgradeButtonImage) {
        upgradeButtonImage->SetSprite(look.sprite);
        upgradeButtonImage->SetColor(look.color);
    }
    if (upgradeButton) upgradeButton->SetInteractable(isInteractable);
    const Color white(1, 1, 1, alpha);
    if (upgradeButtonTitleText) upgradeButtonTitleText->SetColor(white);
    if (upgradeButtonSymbolImage) upgradeButtonSymbolImage->SetColor(white);
}

void UpgradeView::SetPulsing(bool shouldPulse) {
    if (!pulsingButtonAnimator) return;
    if (shouldPulse && !isPulsing) {
        pulsingButtonAnimator->StartPulsing();
        // The animator is asked too, because OnEnable and OnDisable clear the flag without
        // stopping it.
        isPulsing = true;
    } else if (!shouldPulse && (isPulsing || pulsingButtonAnimator->IsPulsing())) {
        pulsingButtonAnimator->StopPulsing();
        isPulsing = false;
    }
}

std::string UpgradeView::ViewName() const { return GetGameObject().Name(); }

void UpgradeView::ShowReminder(bool isShown) { SetShown(upgradeReminder, isShown); }

void UpgradeView::OnEnable() {
    // Cleared before the redraw, so SetPulsing calls StartPulsing again if the upgrade can still
    // be bought.
    isPulsing = false;
    UpdateView();
}

void UpgradeView::OnDisable() {
    isPulsing = false;
    ShowReminder(false);
}
