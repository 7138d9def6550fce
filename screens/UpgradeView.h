// screens/UpgradeView.h — one upgrade button on the start screen: its title, level, the gain of
// the next level and its price, or the advertisement badge while the upgrade can be taken for
// watching one; dimmed when it cannot be bought, pulsing when it can, and a reminder marker
// that points the player to it.
#pragma once

#include "engine/core/Ref.h"
#include "progression/IUpgradeView.h"
#include "screens/LeaderBoardElement.h"
#include "screens/ViewBehaviour.h"

class Button;
class GameObject;
class Image;
class PulsingButtonAnimator;
class Text;

class UpgradeView : public ViewBehaviour, public IUpgradeView {
public:
    Ref<Text> upgradeLevelText;
    Ref<Text> upgradePriceText;
    Ref<Text> upgradeButtonTitleText;
    Ref<Text> upgradeDescriptionText;
    Ref<Image> upgradeButtonSymbolImage;
    Ref<Image> upgradeButtonImage;
    Ref<GameObject> upgradeAdContainer;  // the advertisement badge
    Ref<GameObject> upgradePriceContainer;  // the price with its coin, hidden with the badge up
    Ref<Button> upgradeButton;
    Ref<GameObject> upgradeReminder;
    Ref<PulsingButtonAnimator> pulsingButtonAnimator;
    SpriteLook upgradePointsButtonSprite;
    SpriteLook upgradeAdButtonSprite;
    SpriteLook upgradeDisabledButtonSprite;
    float upgradeNormalAlpha = 1;
    float upgradeDisabledAlpha = 0.5f;
    int upgradeViewIndex = 0;

    // Redraws from the upgrade controller: texts, badge or price, face, and the pulse.
    void UpdateView() override;
    void Enable(bool isInstant) override { ViewBehaviour::Enable(isInstant); }
    void Disable(bool isInstant) override { ViewBehaviour::Disable(isInstant); }
    void ShowReminder(bool isShown) override;
    void SetUpgradeViewIndex(int index) override { upgradeViewIndex = index; }
    std::string ViewName() const override;
    bool IsPulsing() const { return isPulsing; }
    // "+4%": the gain of the current multiplier in whole percent.
    static std::string DescriptionText(float upgradeValue);

protected:
    // A view coming back starts its pulse afresh.
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFace(const SpriteLook& look, float alpha, bool isInteractable);
    void SetPulsing(bool shouldPulse);

    bool isPulsing = false;
};
