// The bot as a spender on the start screen of the real main scene, on a real store: it reads the
// upgrade cards (pressable, a price or the advertisement badge shown) and buys through the
// pointer whenever it can afford an upgrade, cheapest first or in its own order, and takes the
// upgrade for a watched card as often as its settings say.
#include "UpgradeTestSupport.h"

#include "racers/Bot.h"
#include "racers/BotUpgradeChooser.h"

#include <array>

namespace {

constexpr int Speed = UpgradeController::SpeedUpgradeIndex;
constexpr int Boost = UpgradeController::BoostUpgradeIndex;
constexpr int Points = UpgradeController::PointsUpgradeIndex;

class BotUpgradeChoices : public UpgradeTest {
protected:
    // The start screen after `races` finished races, with the bot at it for two seconds.
    void VisitStartScreen(const BotSettings& settings, int races) {
        LoadAfterRaces(races);
        EnterState(GameState::Start);
        auto* bot = GameObject::Create("Bot")->AddComponent<Bot>();
        bot->isSteering = false;
        bot->settings = settings;
        bot->settings.pressInterval = 0.1f;
        bot->choosers.push_back(std::make_unique<BotUpgradeChooser>());
        Frames(120);
    }
    static std::array<int, 3> Levels() {
        return {SaveController::GetUpgradeLevel(Speed), SaveController::GetUpgradeLevel(Boost),
                SaveController::GetUpgradeLevel(Points)};
    }
};

TEST_F(BotUpgradeChoices, BuysWhatItCanAffordCheapestFirstOrInItsOwnOrder) {
    BotSettings inOrder;
    inOrder.isCheapestUpgradeFirst = false;
    inOrder.upgradeButtons = {"PointsUpgradeViewButton", "SpeedUpgradeViewButton", "BoostUpgradeViewButton"};
    BotSettings never;
    never.isBuyingUpgrades = false;
    struct Case {
        const char* what;
        BotSettings settings;
        std::array<int, 3> levels;  // before
        int balance;
        std::array<int, 3> bought;  // levels after
        int left;
    };
    const Case cases[] = {
        {"equal prices: the first card", {}, {1, 1, 1}, 600, {2, 1, 1}, 100},
        {"the cheapest twice, then nothing affordable", {}, {3, 1, 1}, 1100, {3, 2, 2}, 100},  // 640 for speed
        {"too few points for any", {}, {1, 1, 1}, 499, {1, 1, 1}, 499},
        {"its own order, again while it can", inOrder, {1, 1, 1}, 1200, {1, 1, 3}, 135},  // 500 + 565
        {"buying switched off", never, {1, 1, 1}, 5000, {1, 1, 1}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::DeleteAll();
        for (int i : {Speed, Boost, Points}) SaveController::SetUpgradeLevel(i, c.levels[static_cast<size_t>(i)]);
        SaveController::AddPoints(c.balance);
        VisitStartScreen(c.settings, 2);  // an even race count: no advertisement offer
        EXPECT_EQ(Levels(), c.bought);
        EXPECT_EQ(SaveController::GetPointCount(), c.left);
    }
}

TEST_F(BotUpgradeChoices, TakesTheUpgradeForAWatchedCardAsOftenAsItsChanceSays) {
    ReadyServices(true);
    for (const float chance : {0.0f, 1.0f}) {
        SCOPED_TRACE(chance);
        for (int i : {Speed, Boost, Points}) SaveController::SetUpgradeLevel(i, 1);
        BotSettings settings;
        settings.adUpgradeChance = chance;
        VisitStartScreen(settings, 1);  // an odd race count: the offer stands on every card
        ASSERT_TRUE(RealFramesUntil([] { return !Overlay().IsOpen(); }));
        Frames(2);
        EXPECT_EQ(Levels(), (chance > 0 ? std::array{2, 1, 1} : std::array{1, 1, 1}));
        EXPECT_EQ(SaveController::GetPointCount(), 0);
        ASSERT_TRUE(RealFramesUntil([] { return NimboWrapper::Instance()->IsRVReady(); }));
    }
}

}  // namespace
