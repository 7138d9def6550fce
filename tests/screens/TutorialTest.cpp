// The tutorial on the game's real screens, with real scoring and upgrades on a real SQLite store:
// the tip's text by race count and skipped upgrades, the upgrade pointer and the purchase that
// passes it for good, and the race interface switched off.
#include "ScreensTestSupport.h"

#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "progression/ScoreController.h"
#include "progression/UpgradeController.h"
#include "racers/BotScreen.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"
#include "screens/LocalizationText.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/TipTutorialView.h"
#include "screens/TutorialController.h"
#include "screens/TutorialSettings.h"
#include "screens/TutorialView.h"
#include "screens/UpgradeTutorialView.h"
#include "screens/UpgradeView.h"

#include <fmt/format.h>

namespace {

constexpr int Boost = UpgradeController::BoostUpgradeIndex;

// The tests fill this with designated initializers, which C++ accepts only in the order of
// declaration. Moving a field breaks the calls that name it together with a neighbour.
struct Progress {
    int races = 0;
    int points = 0;
    bool isTutorialPassed = false;
    int boostLevel = 1;
};

class TutorialTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ScoreSource::SetStandIn(nullptr);  // the tutorial and the upgrades read the same scoring
        RegisterMainScene(
            [this](GameController& game) {
                // The points used in the tests hang on this price: 499 is one short of the first
                // boost, 500 just covers it, and 2000 leaves 1500.
                game.gameSettings.UpgradeBasePrice = 500;
                game.gameSettings.ShowRaceUI = showRaceUI;
                GameObject::Create("ScoreController")->AddComponent<ScoreController>()->Configure(ScoreSettings{});
            },
            [] {
                auto* tutorial = GameObject::Create("TutorialController")->AddComponent<TutorialController>();
                tutorial->Configure(TutorialSettings{});
                // This second function wires the tutorial to views it looks up by type, so the
                // views have to exist by the time it runs.
                tutorial->movementTutorialView = Object::FindFirstObjectByType<TutorialView>(true);
                tutorial->tipTutorialView = Object::FindFirstObjectByType<TipTutorialView>(true);
                tutorial->upgradeTutorialView = Object::FindFirstObjectByType<UpgradeTutorialView>(true);
            });
    }

    // The main scene loaded with this progress (as stored for the run's first load, as the game
    // controller holds it after), then the start menu.
    void StartMenuWith(const Progress& p) {
        // Takes away whatever is stored and then adds the wanted amount, which sets an absolute
        // balance. Calls can follow one another in a test without their points adding up.
        SaveController::SubtractPoints(SaveController::GetPointCount());
        SaveController::AddPoints(p.points);
        SaveController::SetUpgradeLevel(Boost, p.boostLevel);
        // A running game holds its own copy of the settings, so that copy is the starting point
        // when there is one. The result goes both to the store and to the game, or the two would
        // disagree after the reload.
        SaveSettings saved = Game() ? Game()->SaveSettings() : SaveController::Load();
        saved.TotalRaceAmount = p.races;
        saved.IsTutorialPassed = p.isTutorialPassed;
        SaveController::Save(saved);
        if (Game()) {
            Game()->SaveSettings() = saved;
            Game()->gameSettings.ShowRaceUI = showRaceUI;
        }
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        Frames(2);
        EnterState(GameState::Start);
        Frames(60);
    }

    // Asked for through Instance() on each use, because StartMenuWith reloads the scene within a
    // test and a kept pointer could belong to the scene before.
    static TutorialController& Tutorial() { return *TutorialController::Instance(); }
    static UpgradeController& Upgrades() { return *UpgradeController::Instance(); }
    // A view that is fading out is still active but counts as gone, so a test can check it one
    // frame after the event that dismissed it.
    static bool IsShown(const ViewBehaviour& view) { return view.IsActive() && !view.IsFadingOut(); }
    static bool IsHintShown() { return IsShown(*Tutorial().movementTutorialView); }
    static bool IsTipShown() { return IsShown(*Tutorial().tipTutorialView); }
    static bool IsPointerShown() { return IsShown(*Tutorial().upgradeTutorialView); }
    static bool AnyUpgradePulses() {
        for (const Ref<IUpgradeView>& view : Upgrades().upgradeViews) {
            if (view.As<UpgradeView>()->IsPulsing()) return true;
        }
        return false;
    }
    // Player control's report of the player's path node in a race frame.
    static void PlayerAt(int node) {
        // Raises the progress event directly, so no racer has to drive to the node; the one frame
        // lets the tutorial react.
        PlayerController::RaceProgress().Raise(node);
        Frames(1);
    }

    // Read when the scene is built and again in StartMenuWith, so a test sets it before that call.
    bool showRaceUI = true;
};

TEST_F(TutorialTest, TheTipAfterTheSteeringHintAdvisesFirstPlaceEarlyAndUpgradesLaterToASkipper) {
    struct Case {
        int races;
        bool didSkipUpgrade;
        const char* tipKey;  // null: no tip
        int upgradeTextShown;
    };
    // Up to two races the tip is first place, whether or not an upgrade was skipped. From three
    // on, a skipper gets the upgrade tip and anybody else none at all, which the last row shows.
    for (const Case& c : {Case{0, true, "Reach1Place", 0}, Case{1, true, "Reach1Place", 0}, Case{2, false, "Reach1Place", 0},
                          Case{3, true, "UpgradeTip", 1}, Case{7, true, "UpgradeTip", 1}, Case{3, false, nullptr, 0}}) {
        SCOPED_TRACE(fmt::format("{} races, skipped {}", c.races, c.didSkipUpgrade));
        // Stores the opposite of what is expected, 0 where 1 should follow and 1 where 0 should. A
        // tutorial that never wrote the flag would thus fail in each row.
        SaveController::SetTutorialTextShown(1 - c.upgradeTextShown);
        StartMenuWith({.races = c.races});
        // Set after the scene has loaded, on the controller that the race will use.
        Upgrades().DidPlayerSkipUpgrade = c.didSkipUpgrade;
        EnterState(GameState::Race);
        Frames(60);
        EXPECT_TRUE(IsHintShown()) << "the steering hint shows as the race starts";
        // Both limits are tried from either side: the hint lasts through node 54 and ends at 55,
        // the tip through 109 and ends at 110.
        PlayerAt(54);
        EXPECT_TRUE(IsHintShown());
        EXPECT_FALSE(IsTipShown());

        PlayerAt(55);  // without a track loaded the hint ends at the authored node
        EXPECT_FALSE(IsHintShown());
        EXPECT_TRUE(Tutorial().IsMovementTutorialPassed());
        EXPECT_EQ(IsTipShown(), c.tipKey != nullptr);
        if (c.tipKey) {
            EXPECT_EQ(Tutorial().tipTutorialView->tipText->GetText(), LocalizedText(c.tipKey));
        }
        EXPECT_EQ(SaveController::IsTutorialTextShown(), c.upgradeTextShown);

        PlayerAt(109);
        EXPECT_EQ(IsTipShown(), c.tipKey != nullptr);
        PlayerAt(110);
        EXPECT_FALSE(IsTipShown());
        // The tip counts as passed at node 110 also in the row where none was shown.
        EXPECT_TRUE(Tutorial().IsTipTutorialPassed());
    }
}

TEST_F(TutorialTest, ThePointerShowsOnceARaceIsFinishedAndThePointsCoverTheBoost) {
    struct Case {
        Progress progress;
        bool shown;
    };
    // Each hidden row lacks one thing: a finished race, one point of the 500, a tutorial still
    // open, or a level below the cap of 100. The level 3 row shows that the pointer is not tied to
    // the first purchase.
    for (const Case& c : {Case{{.races = 0, .points = 900}, false}, Case{{.races = 1, .points = 499}, false},
                          Case{{.races = 1, .points = 500}, true}, Case{{.races = 4, .points = 2000, .boostLevel = 3}, true},
                          Case{{.races = 1, .points = 900, .isTutorialPassed = true}, false},
                          Case{{.races = 9, .points = 200000000, .boostLevel = 100}, false}}) {  // the cap: it could not be bought
        const Progress& p = c.progress;
        SCOPED_TRACE(fmt::format("{} races, {} points, passed {}, boost level {}", p.races, p.points, p.isTutorialPassed,
                                 p.boostLevel));
        StartMenuWith(p);
        EXPECT_EQ(IsPointerShown(), c.shown);
        // Other screens learn of the pointer through this query, so its answer has to agree with
        // what is on screen.
        EXPECT_EQ(GameFlow::Ask(FlowQuery::WillShowUpgradeTutorial), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(TextOf("UpgradeTutorialPrice"), std::to_string(Upgrades().GetUpgradePrice(Boost)));
            EXPECT_FALSE(AnyUpgradePulses()) << "the upgrade cards hold back while the pointer shows";
            EXPECT_FALSE(BotScreen::CanPress("RaceButton")) << "the dimmed start menu takes no press";
            EXPECT_TRUE(BotScreen::CanPress("UpgradeTutorialButton"));
        } else if (p.points >= 500 && p.boostLevel < 100) {
            EXPECT_TRUE(AnyUpgradePulses());
        }
    }
}

TEST_F(TutorialTest, BuyingThroughThePointerPassesTheTutorialForGood) {
    StartMenuWith({.races = 1, .points = 2000});
    ASSERT_TRUE(IsPointerShown());
    ASSERT_TRUE(Tap("UpgradeTutorialButton"));
    Frames(60);
    EXPECT_EQ(SaveController::GetUpgradeLevel(Boost), 2);
    // One boost at the base price: 2000 - 500 = 1500, and the level goes from 1 to 2.
    EXPECT_EQ(SaveController::GetPointCount(), 1500);
    // Read from the store and not from the running game, so a purchase followed by an immediate
    // exit would still count.
    EXPECT_TRUE(SaveController::Load().IsTutorialPassed) << "stored at once";
    EXPECT_TRUE(Tutorial().IsUpgradeTutorialPassed());
    EXPECT_FALSE(IsPointerShown());
    EXPECT_EQ(GameFlow::Ask(FlowQuery::WillShowUpgradeTutorial), 0);
    EXPECT_EQ(Upgrades().upgradeViews[Boost].As<UpgradeView>()->upgradeLevelText->GetText(), "2");
    EXPECT_TRUE(AnyUpgradePulses()) << "the upgrade cards were redrawn without the tutorial";
    EXPECT_TRUE(BotScreen::CanPress("RaceButton"));

    StartMenuWith({.races = 2, .points = 2000, .isTutorialPassed = true, .boostLevel = 2});
    EXPECT_FALSE(IsPointerShown()) << "never again";
}

TEST_F(TutorialTest, WithTheRaceInterfaceOffNoHintShowsInTheRace) {
    showRaceUI = false;
    StartMenuWith({.races = 1});
    EnterState(GameState::Race);
    Frames(60);
    EXPECT_FALSE(IsHintShown());
    // Node 60 lies between 55 and 110, where the tip would be up if the interface were on.
    PlayerAt(60);
    EXPECT_FALSE(IsTipShown());
    EXPECT_EQ(SaveController::IsTutorialTextShown(), 0);

    // Home from the pause popup, then the next race of the same scene with the interface on.
    showRaceUI = true;
    // The running game has to be changed too: no scene is loaded here, so the registered function
    // that reads showRaceUI does not run again.
    Game()->gameSettings.ShowRaceUI = true;
    EnterState(GameState::Start);
    EnterState(GameState::Race);
    Frames(60);
    EXPECT_TRUE(IsHintShown()) << "a new race starts with the steering hint";
    PlayerAt(60);
    EXPECT_TRUE(IsTipShown());
}

// The "?" on the start menu opens the how-to-play popup; its button, its close button and the
// back key each close it.
TEST_F(TutorialTest, TheHelpButtonOpensHowToPlay) {
    // No finished race means no upgrade pointer, which would otherwise dim the menu and keep its
    // buttons from being pressed.
    StartMenuWith({});
    for (const char* close : {"HowToPlayOkButton", "StaticTutorialCloseButton", ""}) {
        SCOPED_TRACE(*close ? close : "back key");
        ASSERT_TRUE(Tap("HowToPlayButton"));
        Frames(60);
        EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::StaticTutorial));
        if (*close) {
            ASSERT_TRUE(Tap(close));
        } else {
            PressBack();
        }
        Frames(60);
        EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::StaticTutorial));
        EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None);
    }
}

// The shipped tuning loads as the defaults; a faulty file names the file and the field.
TEST(TutorialSettingsTest, TheShippedFileLoadsAndFaultyOnesNameTheField) {
    ResourceResult<nlohmann::json> shipped = Resources::LoadJson("settings/tutorial");
    ASSERT_TRUE(shipped) << shipped.Error;
    std::string error;
    // FromJson reports a fault by returning no value and filling in the error text, which is why
    // the text is streamed into the assertion.
    const std::optional<TutorialSettings> settings = TutorialSettings::FromJson(*shipped.Value, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->tipTutorialFinishNodeIndex, 110);
    EXPECT_EQ(settings->upgradeTutorialUpgradeIndex, Boost);
    struct Case {
        const char* field;
        nlohmann::json value;  // null removes the field
        const char* message;
    };
    // The upgrade index allows 0 to 2, so 3 is the first value outside. 2147483648 is one more
    // than a 32-bit int can hold: it has to be refused as it stands, before a narrowing could turn
    // it into a negative number.
    for (const Case& c : {Case{"tipTutorialFinishNodeIndex", nullptr, "tipTutorialFinishNodeIndex: is missing"},
                          Case{"tipTutorialRaceAmount", -1, "tipTutorialRaceAmount: -1 is outside 0 to 100000"},
                          Case{"upgradeTutorialUpgradeIndex", 3, "upgradeTutorialUpgradeIndex: 3 is outside 0 to 2"},
                          Case{"movementTutorialFinishNodeIndex", int64_t{2147483648}, "movementTutorialFinishNodeIndex: 2147483648 is outside"},
                          Case{"upgradeTipText", "", "upgradeTipText: must name a text"},
                          Case{"upgradeTutorialRaceRequirment", 1, "upgradeTutorialRaceRequirment"}}) {
        // Each row changes a fresh copy of the shipped file, so exactly one field is wrong at a
        // time.
        nlohmann::json json = *shipped.Value;
        if (c.value.is_null()) {
            json.erase(c.field);
        } else {
            json[c.field] = c.value;
        }
        // Emptied for each row, or a message left by the row before could satisfy the search for
        // the file name.
        error.clear();
        EXPECT_FALSE(TutorialSettings::FromJson(json, error)) << c.field;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("tutorial.json"), std::string::npos) << error;
    }
}

}  // namespace
