// progression/UpgradeController.cpp — levels, prices, the two ways of buying, the multipliers
// handed to the race and the start screen's reminder.
#include "progression/UpgradeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtility.h"
#include "engine/math/Mathf.h"
#include "flow/GameController.h"
#include "flow/GameErrors.h"
#include "flow/GameFlow.h"
#include "progression/IUpgradeView.h"
#include "progression/ScoreController.h"
#include "progression/TaskController.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"
#include "racers/PhysicsController.h"
#include "save/SaveController.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Races finished when the main scene was loaded: scoring's count (read when it woke, so before
// any start-up), or the game controller's without scoring.
int FinishedRaces() {
    if (const ScoreController* score = ScoreController::Instance()) return score->TotalRaceAmount();
    GameController* game = GameController::Instance();
    return game ? std::max(game->SaveSettings().TotalRaceAmount, 0) : 0;
}

// The point balance, as scoring mirrors the store.
int TotalPoints() {
    const ScoreController* score = ScoreController::Instance();
    return score ? score->TotalPoints() : SaveController::GetPointCount();
}

void RemoveTotalPoints(int points) {
    if (ScoreController* score = ScoreController::Instance()) {
        score->RemoveTotalPoints(points);
    } else {
        SaveController::SubtractPoints(points);
    }
}

}  // namespace

void UpgradeController::Initialize() { throw NotImplementedError(); }
void UpgradeController::Enable() { throw NotImplementedError(); }
void UpgradeController::Disable() { throw NotImplementedError(); }

// The prices are known once the controller is awake: the tutorial, waking later in the scene,
// asks for one.
void UpgradeController::Awake() {
    ControllerBehaviour<UpgradeController>::Awake();
    if (GameController* game = GameController::Instance()) basePrice = game->GameSettings().UpgradeBasePrice;
    speedUpgradeLevel = StoredLevel(SpeedUpgradeIndex);
    boostUpgradeLevel = StoredLevel(BoostUpgradeIndex);
    pointsUpgradeLevel = StoredLevel(PointsUpgradeIndex);
}

void UpgradeController::Start() {
    canPurchaseUpgradeWithAd = MathUtility::IsOdd(FinishedRaces());
    didPurchaseUpgradeWithAd = false;
    InitializeViews();
    UpdateAllViews(false);
}

// A stored level above the highest one (a store from other settings, or edited) counts as the
// highest: its value and its price stay those of a level the game knows.
int UpgradeController::StoredLevel(int index) const {
    const int stored = SaveController::GetUpgradeLevel(index);
    if (stored <= settings.maxUpgradeLevel) return stored;
    Log::Warning("UpgradeController: \"{}\" holds level {}, above the highest, {}; read as {}",
                 SaveController::UpgradeLevelKey(index), stored, settings.maxUpgradeLevel, settings.maxUpgradeLevel);
    return settings.maxUpgradeLevel;
}

int UpgradeController::GetUpgradeLevel(int index) const {
    switch (index) {
        case SpeedUpgradeIndex: return speedUpgradeLevel;
        case BoostUpgradeIndex: return boostUpgradeLevel;
        case PointsUpgradeIndex: return pointsUpgradeLevel;
        default: return 1;
    }
}

void UpgradeController::SetUpgradeLevel(int index, int level) {
    switch (index) {
        case SpeedUpgradeIndex: speedUpgradeLevel = level; break;
        case BoostUpgradeIndex: boostUpgradeLevel = level; break;
        case PointsUpgradeIndex: pointsUpgradeLevel = level; break;
        default: break;
    }
}

float UpgradeController::IncreaseRate(int index) const {
    switch (index) {
        case SpeedUpgradeIndex: return settings.speedUpgradeIncreaseRate;
        case BoostUpgradeIndex: return settings.boostUpgradeIncreaseRate;
        case PointsUpgradeIndex: return settings.pointsUpgradeIncreaseRate;
        default: return 0;
    }
}

float UpgradeController::GetUpgradeValue(int index) const {
    return IncreaseRate(index) * static_cast<float>(GetUpgradeLevel(index) - 1) + 1;
}

// basePrice ^ (rate x (level - 1) + 1) in single precision, to the nearest whole number, then to
// the nearest multiple of 5; halves go to even both times.
int UpgradeController::GetUpgradePrice(int index) const {
    const float exponent = settings.upgradePriceRate * static_cast<float>(GetUpgradeLevel(index) - 1) + 1;
    const float price = std::pow(static_cast<float>(basePrice), exponent);
    // Far up the levels the price passes what a balance can hold; it stops there.
    return MathUtility::ToNearest(Mathf::RoundToInt(std::min(price, static_cast<float>(INT_MAX))), 5);
}

// An unknown index has no level to raise, so it is never for sale: paying for it would lose points.
bool UpgradeController::CanPurchaseUpgrade(int index) const {
    return IsUpgradeIndex(index) && GetUpgradeLevel(index) < settings.maxUpgradeLevel && TotalPoints() >= GetUpgradePrice(index);
}

bool UpgradeController::CanPurchaseUpgradeWithAd(int) const {
    if (!SaveController::GetAdsEnabled() || !canPurchaseUpgradeWithAd || didPurchaseUpgradeWithAd) return false;
    if (IsUpgradeTutorialAboutToShow()) return false;
    NimboWrapper* nimbo = NimboWrapper::Instance();
    return nimbo && nimbo->IsRVReady();
}

bool UpgradeController::PurchaseUpgrade(int index) {
    if (!CanPurchaseUpgrade(index)) {
        Log::Warning("UpgradeController: Cannot purchase upgrade!");
        return false;
    }
    const int price = GetUpgradePrice(index);
    TakeNextLevel(index, "points", price);
    return true;
}

bool UpgradeController::PurchaseUpgradeWithAd(int index) {
    if (!IsUpgradeIndex(index)) return false;
    didPurchaseUpgradeWithAd = true;
    TakeNextLevel(index, "watchRv", 0);
    return true;
}

void UpgradeController::TakeNextLevel(int index, const std::string& spentItem, int price) {
    const int level = GetUpgradeLevel(index);
    SendDeltaEvent::GameTransaction(spentItem, price, UpgradeName(index), 1, "upgrade", TotalPoints(), "incremenetalUpgrade");
    SetUpgradeLevel(index, level + 1);
    if (price > 0) RemoveTotalPoints(price);
    SaveController::SetUpgradeLevel(index, level + 1);
    UpdateAllViews(true);
    showUpgradeReminderCounter = 0;
    DidPlayerSkipUpgrade = false;
    DidUpgradeBeforeRace = true;
    if (TaskController* tasks = TaskController::Instance()) tasks->TryIncrementTaskProgress(TrophyType::Upgrade, 1, true);
}

void UpgradeController::InitializeUpgradeValues() {
    if (PhysicsController* physics = PhysicsController::Instance()) {
        physics->SetPlayerSpeed(GetUpgradeValue(SpeedUpgradeIndex));
        physics->SetPlayerBoost(GetUpgradeValue(BoostUpgradeIndex));
    }
    if (ScoreController* score = ScoreController::Instance()) score->SetPointsMultiplier(PointsMultiplier());
}

IUpgradeView* UpgradeController::View(int index) const {
    if (index < 0 || index >= static_cast<int>(upgradeViews.size())) return nullptr;
    return upgradeViews[static_cast<size_t>(index)].Get();
}

std::string UpgradeController::UpgradeName(int index) const {
    IUpgradeView* view = View(index);
    return view ? view->ViewName() : std::string();
}

// Ties keep the lower index, so with equal prices the speed upgrade is the cheapest.
int UpgradeController::CheapestUpgrade() const {
    int cheapest = 0;
    for (int i = 1; i < static_cast<int>(upgradeViews.size()); ++i) {
        if (GetUpgradePrice(i) < GetUpgradePrice(cheapest)) cheapest = i;
    }
    return cheapest;
}

void UpgradeController::InitializeViews() {
    for (size_t i = 0; i < upgradeViews.size(); ++i) {
        if (upgradeViews[i]) upgradeViews[i]->SetUpgradeViewIndex(static_cast<int>(i));
    }
    const int cheapest = CheapestUpgrade();
    if (CanPurchaseUpgrade(cheapest) || CanPurchaseUpgradeWithAd(cheapest)) {
        const bool isDue = !IsUpgradeTutorialAboutToShow() &&
                           showUpgradeReminderCounter >= settings.showUpgradeReminderRequirement && FinishedRaces() >= 2;
        if (isDue) {
            if (IUpgradeView* view = View(cheapest)) view->ShowReminder(true);
            SaveController::SetTutorialToolTipShown(1);
            showUpgradeReminderCounter = 0;
            return;
        }
        ++showUpgradeReminderCounter.Value();
    } else {
        DidPlayerSkipUpgrade = false;
    }
    SaveController::SetTutorialToolTipShown(0);
}

void UpgradeController::UpdateAllViews(bool hideReminders) {
    for (const Ref<IUpgradeView>& view : upgradeViews) {
        if (!view) continue;
        view->UpdateView();
        if (hideReminders) view->ShowReminder(false);
    }
}

void UpgradeController::ForceUpdateAllUpgradeViews() { UpdateAllViews(false); }

void UpgradeController::ShowUpgradeViews(bool toggle, bool forceResetView) {
    for (const Ref<IUpgradeView>& view : upgradeViews) {
        if (!view) continue;
        if (toggle) {
            view->Enable(false);
        } else {
            view->Disable(false);
        }
        if (forceResetView) view->UpdateView();
    }
}

bool UpgradeController::IsUpgradeTutorialAboutToShow() {
    return GameFlow::Ask(FlowQuery::WillShowUpgradeTutorial).value_or(0) != 0;
}
