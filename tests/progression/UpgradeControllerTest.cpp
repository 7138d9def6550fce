// The upgrades on the start menu: prices and multipliers by level, buying with points through
// the buttons, the level cap, the every-other-race advertisement offer, the tutorial's button
// and the reminder, all on a real SQLite store.
#include "engine/core/Log.h"
#include "UpgradeTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Exercises the upgrades from three sides: direct calls on the controller, taps on the view's
// buttons, and the advertisement overlay. A test usually writes levels and points to the save
// first, then loads the scene for a given race count and enters the start state, because the
// controller picks up its levels at load. The checks then compare the controller, the saved values
// and what the buttons show. The three indices let one loop cover all the upgrades where they must
// behave alike.
constexpr int Speed = UpgradeController::SpeedUpgradeIndex;
constexpr int Boost = UpgradeController::BoostUpgradeIndex;
constexpr int Points = UpgradeController::PointsUpgradeIndex;

}  // namespace

// Each level above the first adds 1% to speed, 2% to boost and 5% to points, without compounding:
// level 20 gives 1 + 19 * 0.05 = 1.95 for points.
TEST_F(UpgradeTest, PricesAndMultipliersFollowTheLevels) {
    SaveController::AddPoints(100000);
    Load();
    UpgradeController& upgrades = *Upgrades();
    ASSERT_EQ(upgrades.basePrice, 500) << "taken from the game settings";
    struct Case {
        int level;
        int price;
        float speed, boost, points;
    };
    for (const Case& c : {Case{1, 500, 1, 1, 1}, Case{2, 565, 1.01f, 1.02f, 1.05f}, Case{3, 640, 1.02f, 1.04f, 1.1f},
                          Case{4, 725, 1.03f, 1.06f, 1.15f}, Case{5, 820, 1.04f, 1.08f, 1.2f},
                          Case{10, 1530, 1.09f, 1.18f, 1.45f}, Case{20, 5305, 1.19f, 1.38f, 1.95f},
                          Case{100, 0, 1.99f, 2.98f, 5.95f}}) {
        for (int index : {Speed, Boost, Points}) upgrades.SetUpgradeLevel(index, c.level);
        // A price of 0 in the table means that the price is not checked for that level.
        if (c.price > 0) {
            for (int index : {Speed, Boost, Points}) EXPECT_EQ(upgrades.GetUpgradePrice(index), c.price) << c.level;
        }
        EXPECT_FLOAT_EQ(upgrades.GetUpgradeValue(Speed), c.speed) << c.level;
        EXPECT_FLOAT_EQ(upgrades.GetUpgradeValue(Boost), c.boost) << c.level;
        EXPECT_FLOAT_EQ(upgrades.GetUpgradeValue(Points), c.points) << c.level;
        EXPECT_FLOAT_EQ(upgrades.PointsMultiplier(), c.points) << c.level;
    }
    // The text is the gain over 1 in percent. 1.04f lies slightly below 1.04, so cutting off the
    // fraction instead of rounding would give "+3%".
    EXPECT_EQ(UpgradeView::DescriptionText(1.04f), "+4%");
    EXPECT_EQ(UpgradeView::DescriptionText(5.95f), "+495%");

    // Another index has level 1 and nothing to raise: never for sale, never written.
    upgrades.SetUpgradeLevel(3, 7);
    EXPECT_EQ(upgrades.GetUpgradeLevel(3), 1);
    EXPECT_FLOAT_EQ(upgrades.GetUpgradeValue(-1), 1);
    EXPECT_FALSE(upgrades.CanPurchaseUpgrade(3));
    EXPECT_FALSE(upgrades.PurchaseUpgrade(3));
    EXPECT_FALSE(upgrades.PurchaseUpgradeWithAd(-1));
    // The balance would pay for many upgrades, so the refusals above come from the index, and they
    // cost nothing.
    EXPECT_EQ(SaveController::GetPointCount(), 100000);
}

TEST_F(UpgradeTest, AButtonBuysTheNextLevelWithPointsAndTooFewPointsBuyNothing) {
    // Enough for one upgrade at 500 and no second: 600 - 500 leaves 100, below the 565 that speed
    // costs next and the 500 of the other two.
    SaveController::AddPoints(600);
    Reach(GameState::Start);
    Frames(60);
    EXPECT_EQ(View(Speed).upgradePriceText->GetText(), "500");
    ASSERT_TRUE(Wears(Speed, View(Speed).upgradePointsButtonSprite));
    EXPECT_TRUE(View(Speed).IsPulsing()) << "it can be bought";

    ASSERT_TRUE(Tap(ButtonOf(Speed)));
    EXPECT_EQ(Upgrades()->GetUpgradeLevel(Speed), 2);
    // The level is held by the controller and in the save; both must move, or the purchase would
    // be lost on the next load.
    EXPECT_EQ(SaveController::GetUpgradeLevel(Speed), 2);
    EXPECT_EQ(SaveController::GetPointCount(), 100);
    EXPECT_EQ(ScoreController::Instance()->TotalPoints(), 100);
    // Buying an upgrade also counts towards an upgrade task, and a refused purchase further down
    // must leave this at 1.
    EXPECT_EQ(UpgradeTaskProgress(), 1);
    EXPECT_FALSE(TaskController::Instance()->HasUnsavedProgress()) << "saved at once";
    EXPECT_TRUE(Upgrades()->DidUpgradeBeforeRace);
    EXPECT_FALSE(Upgrades()->DidPlayerSkipUpgrade);
    EXPECT_THAT(SoundsPlayed(), ElementsAre(SoundType::UIClick));
    EXPECT_EQ(View(Speed).upgradeLevelText->GetText(), "2");
    EXPECT_EQ(View(Speed).upgradePriceText->GetText(), "565");
    EXPECT_EQ(View(Speed).upgradeDescriptionText->GetText(), "+1%");

    // 100 points buy nothing: every button is dimmed, and a purchase asked for anyway is refused.
    for (int index : {Speed, Boost, Points}) {
        EXPECT_TRUE(Wears(index, View(index).upgradeDisabledButtonSprite)) << index;
        EXPECT_FALSE(View(index).upgradeButton->Interactable()) << index;
        EXPECT_FALSE(View(index).IsPulsing()) << index;
    }
    LogCapture log;
    // Goes past the dimmed button straight to the controller, which has to check the price itself.
    EXPECT_FALSE(Upgrades()->PurchaseUpgrade(Boost));
    EXPECT_TRUE(log.Contains("UpgradeController: Cannot purchase upgrade!"));
    EXPECT_EQ(SaveController::GetPointCount(), 100);
    EXPECT_EQ(Upgrades()->GetUpgradeLevel(Boost), 1);
    EXPECT_EQ(SaveController::GetUpgradeLevel(Boost), 1);
    EXPECT_EQ(UpgradeTaskProgress(), 1);

    // The flag outlasts the purchase until this flow step clears it.
    GameFlow::Run(FlowStep::UpgradesClearDidUpgradeBeforeRace);
    EXPECT_FALSE(Upgrades()->DidUpgradeBeforeRace);

    // The next run reads the bought level back from the file.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    Reload(0);
    EXPECT_EQ(Upgrades()->GetUpgradeLevel(Speed), 2);
    EXPECT_EQ(Upgrades()->GetUpgradePrice(Speed), 565);
}

TEST_F(UpgradeTest, AtTheTopLevelOnlyTheAdvertisementRaisesTheLevelAndItIsUsedUp) {
    SaveController::SetUpgradeLevel(Speed, 100);
    // Far more than any price in play, so the refusal for speed comes from its level alone.
    SaveController::AddPoints(1000000);
    ReadyServices(false);
    LoadAfterRaces(3);
    EnterState(GameState::Start);
    EXPECT_FALSE(Upgrades()->CanPurchaseUpgrade(Speed));
    EXPECT_FALSE(Upgrades()->PurchaseUpgrade(Speed));
    EXPECT_TRUE(Upgrades()->CanPurchaseUpgradeWithAd(Speed));
    EXPECT_TRUE(Wears(Speed, View(Speed).upgradeAdButtonSprite));
    EXPECT_TRUE(AdBadgeShown(Speed));
    EXPECT_TRUE(View(Speed).upgradeButton->Interactable());
    EXPECT_TRUE(Wears(Boost, View(Boost).upgradePointsButtonSprite)) << "points come first where they suffice";
    EXPECT_FALSE(AdBadgeShown(Boost));

    // Called directly, without showing an advertisement, to test what the reward does.
    EXPECT_TRUE(Upgrades()->PurchaseUpgradeWithAd(Speed));
    // The limit of 100 holds for points only; the advertisement goes one past it and takes no
    // points.
    EXPECT_EQ(SaveController::GetUpgradeLevel(Speed), 101);
    EXPECT_EQ(SaveController::GetPointCount(), 1000000);
    // The offer is shared: using it for speed takes it from boost and points too.
    EXPECT_FALSE(Upgrades()->CanPurchaseUpgradeWithAd(Boost)) << "one per scene";
    // Speed now has neither way left, points being barred by its level and the offer being spent,
    // while boost can still be bought with points.
    EXPECT_TRUE(Wears(Speed, View(Speed).upgradeDisabledButtonSprite));
    for (int index : {Speed, Boost, Points}) EXPECT_FALSE(AdBadgeShown(index)) << index;
    EXPECT_TRUE(Wears(Boost, View(Boost).upgradePointsButtonSprite));
}

// A level past the highest (a store from other settings, or edited by hand) reads as the highest,
// so that its value and price are ones the game knows; the price of any level fits a balance.
TEST_F(UpgradeTest, AStoredLevelAboveTheHighestReadsAsTheHighestWithAWarning) {
    SaveController::SetUpgradeLevel(Speed, 5000);
    SaveController::SetUpgradeLevel(Boost, INT_MAX);
    // Set up before the scene loads, because the warning is logged while the stored levels are
    // read.
    LogCapture log;
    LoadAfterRaces(3);
    EnterState(GameState::Start);
    EXPECT_EQ(Upgrades()->GetUpgradeLevel(Speed), 100);
    EXPECT_EQ(Upgrades()->GetUpgradeLevel(Boost), 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UpgradeController: \"UpgradeSpeedLevel\" holds level 5000, above the highest, 100; read as 100"))
        << (log.Lines().empty() ? "" : log.Lines().back().message);
    EXPECT_FALSE(Upgrades()->CanPurchaseUpgrade(Speed));
    // Early prices rise by about 13% a level, from 500 to 565. Compounded up to level 1000 that is
    // far beyond an int, so an unbounded price could turn up as zero or negative.
    for (int level : {1, 100, 1000}) {
        Upgrades()->SetUpgradeLevel(Points, level);
        EXPECT_GT(Upgrades()->GetUpgradePrice(Points), 0) << level;
    }
}

// No points are added, so nothing can be bought with them and the state of each button depends on
// the offer alone. The two cases with 5 races each fail by a single condition, advertisements off
// or the tutorial due.
TEST_F(UpgradeTest, TheAdvertisementIsOfferedAfterAnOddRaceCountWithAdsOnAndNoTutorial) {
    ReadyServices(false);
    LoadAfterRaces(1);
    struct Case {
        int races;
        bool adsOn;
        bool tutorial;
        bool offered;
    };
    for (const Case& c : {Case{1, true, false, true}, Case{2, true, false, false}, Case{0, true, false, false},
                          Case{5, false, false, false}, Case{5, true, true, false}, Case{7, true, false, true}}) {
        const std::string what = fmt::format("{} races, ads {}, tutorial {}", c.races, c.adsOn, c.tutorial);
        c.adsOn ? SaveController::EnableAds() : SaveController::DisableAds();
        // Set before the reload, so that the new scene starts with the tutorial already due or
        // not.
        isTutorialAboutToShow = c.tutorial;
        Reload(c.races);
        EnterState(GameState::Start);
        Frames(60);
        EXPECT_EQ(Upgrades()->CanPurchaseUpgradeWithAd(Boost), c.offered) << what;
        for (int index : {Speed, Boost, Points}) {
            EXPECT_EQ(AdBadgeShown(index), c.offered) << what;
            EXPECT_EQ(View(index).upgradeButton->Interactable(), c.offered) << what;
            EXPECT_EQ(View(index).IsPulsing(), c.offered) << what;
        }
    }
}

TEST_F(UpgradeTest, WithTooFewPointsTheButtonTakesTheUpgradeForAWatchedAdvertisement) {
    ReadyServices(true);
    LoadAfterRaces(1);
    EnterState(GameState::Start);
    Frames(60);

    ASSERT_TRUE(Tap(ButtonOf(Boost)));
    ASSERT_TRUE(Overlay().IsOpen());
    Frames(10);
    // Closing the overlay after ten frames stands for a player who skips the advertisement: no
    // level, no sound, and the offer remains.
    Overlay().Close();
    Frames(2);
    EXPECT_EQ(Upgrades()->GetUpgradeLevel(Boost), 1) << "a skipped advertisement changes nothing";
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_TRUE(AdBadgeShown(Boost));

    // The next advertisement has to be ready before the second tap, or there would be nothing to
    // open.
    ASSERT_TRUE(RealFramesUntil([] { return NimboWrapper::Instance()->IsRVReady(); }));
    ASSERT_TRUE(Tap(ButtonOf(Boost)));
    // This time the overlay is left to close by itself, which counts as watched and grants the
    // level.
    ASSERT_TRUE(RealFramesUntil([] { return !Overlay().IsOpen(); }));
    Frames(2);
    EXPECT_EQ(SaveController::GetUpgradeLevel(Boost), 2);
    EXPECT_EQ(SaveController::GetPointCount(), 0);
    EXPECT_EQ(UpgradeTaskProgress(), 1);
    // One click sound in all, for the granted upgrade.
    EXPECT_THAT(SoundsPlayed(), ElementsAre(SoundType::UIClick));
    for (int index : {Speed, Boost, Points}) {
        EXPECT_FALSE(AdBadgeShown(index)) << index;
        // With the offer used and no points, none of the three can be raised any more.
        EXPECT_TRUE(Wears(index, View(index).upgradeDisabledButtonSprite)) << index;
    }
}

TEST_F(UpgradeTest, OfflineTheButtonLeavesTheMessageToTheServicesAndBuysNothing) {
    ReadyServices(false);
    LoadAfterRaces(1);
    EnterState(GameState::Start);
    Frames(60);
    LogCapture log;
    ASSERT_TRUE(Tap(ButtonOf(Speed)));
    // The log line shows that the tap did ask for an advertisement, so the closed overlay is not
    // just a tap that went nowhere.
    EXPECT_TRUE(log.Contains("UpgradeAction:: PurchaseUpgrade :: ShowRV"));
    EXPECT_FALSE(Overlay().IsOpen());
    EXPECT_EQ(SaveController::GetUpgradeLevel(Speed), 1);
    EXPECT_TRUE(SoundsPlayed().empty());
    // An advertisement that could not be shown must not use up the one offer of the scene.
    EXPECT_TRUE(Upgrades()->CanPurchaseUpgradeWithAd(Speed)) << "the offer stands";
}

TEST_F(UpgradeTest, TheTutorialsButtonPaysWithPointsOnlyAndOnlyOnce) {
    SaveController::SetUpgradeLevel(Speed, 10);  // 1530
    // Too little for speed at 1530 but enough for two upgrades at 500, so boost can be bought and
    // 600 is left, which would still pay for points.
    SaveController::AddPoints(1100);
    ReadyServices(false);
    LoadAfterRaces(1);
    EnterState(GameState::Start);
    auto* tutorial = GameObject::Create("UpgradeTutorialButton")->AddComponent<UpgradeAction>();
    tutorial->isUpgradeTutorial = true;

    tutorial->PurchaseUpgrade(Speed);  // too few points: the advertisement offer is not for the tutorial
    EXPECT_FALSE(Overlay().IsOpen());
    EXPECT_FALSE(tutorial->isSuccessfulPurchase);
    // A failed attempt does not move the tutorial on, so the player can try another upgrade.
    EXPECT_EQ(tutorialPassed, 0);

    tutorial->PurchaseUpgrade(Boost);
    EXPECT_TRUE(tutorial->isSuccessfulPurchase);
    EXPECT_TRUE(tutorial->isTutorialPurchased);
    EXPECT_EQ(tutorialPassed, 1);
    tutorial->PurchaseUpgrade(Points);  // affordable, but the tutorial's purchase is done
    EXPECT_EQ(SaveController::GetUpgradeLevel(Boost), 2);
    EXPECT_EQ(SaveController::GetUpgradeLevel(Points), 1);
    EXPECT_EQ(SaveController::GetPointCount(), 600);
    // Still 1: the ignored second purchase does not report the tutorial as passed again.
    EXPECT_EQ(tutorialPassed, 1);
}

TEST_F(UpgradeTest, TheReminderPointsToTheCheapestUpgradeOnEveryOtherQualifyingStartScreen) {
    // The counter is static and survives scene loads, so it is reset to make the every-other
    // pattern start from a known point.
    UpgradeController::showUpgradeReminderCounter = 0;
    SaveController::AddPoints(5000);
    // Listed as speed, boost, points, the order in which the expected values below are written.
    auto reminders = [] { return std::vector<bool>{ReminderShown(Speed), ReminderShown(Boost), ReminderShown(Points)}; };

    LoadAfterRaces(2);
    EXPECT_THAT(reminders(), ElementsAre(false, false, false)) << "one start screen must pass first";
    EXPECT_EQ(SaveController::IsTutorialToolTipShown(), 0);
    Reload(2);
    EXPECT_THAT(reminders(), ElementsAre(true, false, false)) << "equal prices: speed";
    EXPECT_EQ(SaveController::IsTutorialToolTipShown(), 1);
    Reload(2);
    EXPECT_THAT(reminders(), ElementsAre(false, false, false));

    SaveController::SetUpgradeLevel(Speed, 3);
    // Prices are now 640 for speed, 500 for boost and 565 for points.
    SaveController::SetUpgradeLevel(Points, 2);
    Reload(4);
    EXPECT_THAT(reminders(), ElementsAre(false, true, false)) << "boost is the cheapest";
    EnterState(GameState::Start);
    ASSERT_TRUE(Tap(ButtonOf(Points)));
    EXPECT_THAT(reminders(), ElementsAre(false, false, false)) << "a purchase hides it";
    // A purchase also restarts the count, so the next load shows no reminder and the one after it
    // does.
    EXPECT_EQ(UpgradeController::showUpgradeReminderCounter, 0);

    Reload(4);
    Reload(4);
    ASSERT_TRUE(ReminderShown(Boost));
    EnterState(GameState::Start);
    EnterState(GameState::Race);
    // Gives the view time to leave the screen after the race begins.
    Frames(90);
    EXPECT_FALSE(ReminderShown(Boost)) << "gone with its view";

    isTutorialAboutToShow = true;
    Reload(4);
    // Loaded twice because the reminder comes on every other screen: a single load without it
    // could just be the turn to skip.
    Reload(4);
    EXPECT_THAT(reminders(), ElementsAre(false, false, false)) << "not while the tutorial is due";
    isTutorialAboutToShow = false;
    Reload(1);
    Reload(1);
    EXPECT_THAT(reminders(), ElementsAre(false, false, false)) << "not before two races";
    // The player could afford an upgrade and bought none, which counts as skipping.
    EXPECT_TRUE(Upgrades()->DidPlayerSkipUpgrade);

    // Takes away far more than the 4435 left after the one purchase at 565, so no upgrade is
    // affordable.
    SaveController::SubtractPoints(100000);
    Reload(2);
    Reload(2);
    EXPECT_THAT(reminders(), ElementsAre(false, false, false)) << "nothing to buy";
    // Buying nothing counts as skipping only when something could have been bought.
    EXPECT_FALSE(Upgrades()->DidPlayerSkipUpgrade);
}
