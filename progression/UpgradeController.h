// progression/UpgradeController.h — the three permanent upgrades bought with points: speed (0),
// boost (1) and points (2). Holds their levels, prices and multipliers, the offer to take one
// upgrade for a rewarded advertisement after every other race, and the reminder on the start
// screen. Not driven by the controller steps: the game flow calls InitializeUpgradeValues on
// entry to Race instead.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"
#include "progression/UpgradeSettings.h"

#include <string>
#include <vector>

class IUpgradeView;

class UpgradeController : public ControllerBehaviour<UpgradeController> {
public:
    static constexpr int SpeedUpgradeIndex = 0;
    static constexpr int BoostUpgradeIndex = 1;
    static constexpr int PointsUpgradeIndex = 2;
    static constexpr int UpgradeCount = 3;

    // Start screens with something to buy counted toward the reminder (for the whole run).
    static inline RunLocal<int> showUpgradeReminderCounter{0};

    // The upgrade tutorial shows, or is about to: no pulse, no reminder, no advertisement offer.
    static bool IsUpgradeTutorialAboutToShow();

    // Scene data: one view per upgrade, list position = upgrade index.
    std::vector<Ref<IUpgradeView>> upgradeViews;
    // An upgrade was affordable at the last start screen and none has been bought since.
    bool DidPlayerSkipUpgrade = true;
    // An upgrade was bought since the main scene was last loaded (read by analytics).
    bool DidUpgradeBeforeRace = false;
    // Tuning; basePrice is replaced at start-up by GameSettings.UpgradeBasePrice.
    int basePrice = 500;
    UpgradeSettings settings;

    // The level in memory; an index outside the three reads 1 and is not written.
    int GetUpgradeLevel(int index) const;
    void SetUpgradeLevel(int index, int level);
    // The multiplier: step x (level - 1) + 1 with the upgrade's own step.
    float GetUpgradeValue(int index) const;
    // The price of the next level, rounded to a multiple of 5.
    int GetUpgradePrice(int index) const;
    // Below the highest level and scoring's balance covers the price (false for an unknown index).
    bool CanPurchaseUpgrade(int index) const;
    // The advertisement offer stands: ads on, a rewarded advertisement ready, an odd race count
    // at scene load, not used yet in this scene, and no upgrade tutorial about to show.
    bool CanPurchaseUpgradeWithAd(int index) const;
    // Buys the next level with points; false (logged) when it cannot be bought.
    bool PurchaseUpgrade(int index);
    // Takes the next level after a watched advertisement, using up this scene's offer.
    bool PurchaseUpgradeWithAd(int index);

    // Entry to Race: the speed and boost multipliers go to the physics plane, the points
    // multiplier to scoring.
    void InitializeUpgradeValues();
    // The multiplier of every point earned in a race (the points upgrade).
    float PointsMultiplier() const { return GetUpgradeValue(PointsUpgradeIndex); }

    // Shows or hides every upgrade view with a fade; with forceResetView also redraws each.
    void ShowUpgradeViews(bool toggle, bool forceResetView);
    void ForceUpdateAllUpgradeViews();

    // The acquired item of the purchase event: the object name of the upgrade's view.
    std::string UpgradeName(int index) const;

    // Not part of the controller steps; each throws NotImplementedError.
    void Initialize() override;
    void Enable() override;
    void Disable() override;

protected:
    void Awake() override;
    void Start() override;

private:
    static bool IsUpgradeIndex(int index) { return index >= 0 && index < UpgradeCount; }
    float IncreaseRate(int index) const;
    // The saved level of the upgrade, at most maxUpgradeLevel.
    int StoredLevel(int index) const;
    IUpgradeView* View(int index) const;
    void InitializeViews();
    int CheapestUpgrade() const;
    void UpdateAllViews(bool hideReminders);
    // Steps shared by both ways of buying, from the analytics event on.
    void TakeNextLevel(int index, const std::string& spentItem, int price);

    bool canPurchaseUpgradeWithAd = false;
    bool didPurchaseUpgradeWithAd = false;
    int speedUpgradeLevel = 1;
    int boostUpgradeLevel = 1;
    int pointsUpgradeLevel = 1;
};
