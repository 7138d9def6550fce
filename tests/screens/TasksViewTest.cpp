// The tasks popup: the task texts, the three phases after a race, a new set drawn when the
// popup opens on the start menu a day later, and where Next leads from the results.
#include "ScreensTestSupport.h"
#include "progression/TaskPoolFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "screens/RaceProgressView.h"
#include "screens/TasksView.h"
#include "screens/UIParticleSystem.h"

namespace {

TasksView& Popup() { return *Object::FindFirstObjectByType<TasksView>(true); }
// Rows run from 0 to 2. The reference points into the popup found at the time of the call, so use
// it at once and do not keep it across a scene load.
const TaskViewContainer& Row(int row) { return Popup().taskViewContainers[static_cast<size_t>(row)]; }
float Bar(int row) { return Row(row).FillImage->FillAmount(); }
float TrophyFill(int row) { return Row(row).TrophyFillImage->FillAmount(); }
std::string Count(int row) { return Row(row).CompletedAmountText->GetText(); }
// Looks at the whole hierarchy, so Next counts as hidden also when only a parent of it is
// inactive.
bool NextShown() { return Popup().nextButton->GetGameObject().ActiveInHierarchy(); }

}  // namespace

TEST_F(ScreensTest, ATaskReadsItsLocalizedTextWithItsTarget) {
    Load();
    struct Case {
        const char* key;
        int max;
        const char* shown;
    };
    // The target is put into the localized text, which the two values for one key show: 3 and 12
    // appear in the same sentence. A key without a text falls back to the task's own Description.
    const Case cases[] = {
        {"TaskWaterRamp", 3, "Jump off 3 water ramps"},
        {"TaskWaterRamp", 12, "Jump off 12 water ramps"},
        {"", 3, "the description"},
        {"NoSuchTaskKey", 3, "the description"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        Task task;
        task.LocalizationKey = c.key;
        task.Max = c.max;
        task.Description = "the description";
        EXPECT_EQ(TasksView::TaskText(task), c.shown) << c.key;
    }
}

TEST_F(ScreensTest, AfterARaceWithoutACompletedTaskOnlyTheBarsMoveAndNextFollows) {
    // After the row and the text come the progress before the race, the progress now, the target
    // and the trophy reward; an optional last flag marks a task completed in this race. Here the
    // bar runs from 1/5 = 0.2 to 3/5 = 0.6.
    tasks.Set(0, "Ramps", 1, 3, 5, 2);
    tasks.Set(1, "Boosters", 0, 4, 6, 4);
    // Nine against a target of 4 checks the cap: the bar stays at 1 and the count reads "4/4". No
    // completion flag is set, so its trophy must not be celebrated a second time.
    tasks.Set(2, "Win", 4, 9, 4, 8);  // completed before this race, counted on past the target
    score.totalTrophies = 30;
    Reach(GameState::Score);
    Views()->ShowPopupView(PopupViewState::Tasks);
    EXPECT_EQ(TextOf("TrophyBalance"), "30");
    EXPECT_EQ(Row(0).Description->GetText(), "Ramps");
    EXPECT_EQ(Row(2).MaxText->GetText(), "8");
    EXPECT_EQ(Popup().nextButtonText->GetText(), "Next");
    EXPECT_FALSE(Popup().closeButton->ActiveSelf());
    EXPECT_EQ(TrophyFill(2), 1) << "done before the race: full from the start";

    // Halfway through the one-second bar phase. The margin of 0.05 at both ends shows that the bar
    // is under way without depending on its exact curve.
    Seconds(0.5f);
    EXPECT_GT(Bar(0), 0.2f + 0.05f);
    EXPECT_LT(Bar(0), 0.6f - 0.05f);
    EXPECT_FALSE(NextShown());
    // Now at 0.95 s, just before the phase ends, so Next must still be hidden. The 0.2 s further
    // down lead to 1.15 s, just past it.
    Seconds(0.45f);
    EXPECT_FALSE(NextShown());
    EXPECT_TRUE(score.trophyUpdates.empty());

    Seconds(0.2f);
    EXPECT_TRUE(NextShown()) << "no trophy or count phase";
    // Exactly one update with the value 0 arrives as the sequence ends. None may come earlier,
    // which the check for an empty list above makes sure of.
    EXPECT_EQ(score.trophyUpdates, std::vector<int>{0});
    EXPECT_FLOAT_EQ(Bar(0), 0.6f);
    EXPECT_FLOAT_EQ(Bar(2), 1);
    EXPECT_EQ(Count(0), "3/5") << "progress against the target";
    EXPECT_EQ(Count(2), "4/4") << "shown capped at the target";
    EXPECT_EQ(TrophyFill(0), 0);
    EXPECT_EQ(TrophyFill(1), 0);
    EXPECT_EQ(TextOf("TrophyBalance"), "30");
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(row).uIParticleSystem->ParticlesInFlight(), 0u);
    Seconds(2);
    EXPECT_EQ(Game()->GameState(), GameState::Score) << "Next waits for the player";
}

TEST_F(ScreensTest, ATaskCompletedInTheRaceFillsItsTrophyBurstsAndTheBalanceCountsUp) {
    tasks.Set(0, "Ramps", 3, 5, 5, 2, true);
    tasks.Set(1, "Boosters", 0, 1, 6, 4);
    tasks.Set(2, "Win", 0, 1, 1, 10, true);
    // The total already contains the race's 12 trophies, the rewards 2 + 10 of the two completed
    // tasks. The popup therefore starts at 42 - 12 = 30 and counts back up to 42.
    score.totalTrophies = 42;
    score.raceTrophies = 12;
    Reach(GameState::Score);
    Views()->ShowPopupView(PopupViewState::Tasks);
    EXPECT_EQ(TextOf("TrophyBalance"), "30") << "the balance before the race's trophies";
    EXPECT_EQ(TrophyFill(0), 0);

    // The phases by time since opening: bars up to 1 s, trophies up to 2 s, a pause up to 3 s, the
    // count up to 4 s. The waits here add up to 1.5, 2.05, 3.55 and 4.15 s, so each check falls
    // inside a phase or just after it.
    Seconds(1.5f);  // the trophy phase, halfway
    EXPECT_GT(TrophyFill(0), 0.3f);
    EXPECT_LT(TrophyFill(0), 0.7f);
    EXPECT_EQ(TrophyFill(1), 0);
    Seconds(0.55f);
    EXPECT_EQ(TrophyFill(0), 1);
    EXPECT_EQ(TrophyFill(2), 1);
    EXPECT_GT(Row(0).uIParticleSystem->ParticlesInFlight(), 0u);
    EXPECT_EQ(Row(1).uIParticleSystem->ParticlesInFlight(), 0u);
    // The flags are cleared once the trophies are full. A flag left set would mark the task as
    // freshly completed again.
    EXPECT_FALSE(tasks.tasks[0].JustCompleted);
    EXPECT_FALSE(tasks.tasks[2].JustCompleted);
    EXPECT_EQ(TextOf("TrophyBalance"), "30") << "a second's pause before the count";

    Seconds(1.5f);  // the count phase, halfway
    const int midway = std::stoi(TextOf("TrophyBalance"));
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 42);
    EXPECT_FALSE(NextShown());
    Seconds(0.6f);
    EXPECT_EQ(TextOf("TrophyBalance"), "42");
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(score.trophyUpdates, std::vector<int>{0});
}

TEST_F(ScreensTest, OpeningOnTheStartMenuADayAfterTheDrawShowsANewSetWithEmptyBars) {
    const DateTime drawn(2026, 5, 2, 8, 0, 0, DateTimeKind::Local);
    // The stored set and the time of its draw are in place before the controller is added, so it
    // takes up this set instead of drawing its own. The easy task's progress of 2 is read back
    // below.
    HCKeyStore::SetString(TaskController::CurrentTasksKeyStoreKey, "0:2/3:7/7:4");
    HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey, std::to_string(drawn.Ticks()));
    // 23 hours after the draw, one short of a day, so entering the start menu must keep the set.
    // The check on the easy task proves it did, and the zeros found later can only come from
    // opening the popup.
    Clock::SetNowForTesting(drawn + TimeSpan::FromHours(23));
    Load();
    TaskController* controller = AddTaskController();
    TaskSource::SetStandIn(nullptr);  // the real task controller
    EnterState(GameState::Start);  // the set of the day is still current
    ASSERT_EQ(controller->EasyTask()->Value, 2);

    RaceProgressView* progressBar = Object::FindFirstObjectByType<RaceProgressView>(true);
    progressBar->Enable(true);  // as the score controller shows it on the start menu
    std::vector<std::pair<bool, bool>> upgradeViews;
    for (auto [step, show, refresh] : {std::tuple{FlowStep::UpgradesShowViews, true, false},
                                       std::tuple{FlowStep::UpgradesHideViews, false, false},
                                       std::tuple{FlowStep::UpgradesShowViewsRefreshed, true, true}}) {
        // The init captures copy the two flags for each step, as C++17 does not allow a structured
        // binding to be captured by name. Each call adds its pair, so the vector records which
        // steps ran and in what order.
        GameFlow::Bind(step, [&upgradeViews, show = show, refresh = refresh] { upgradeViews.emplace_back(show, refresh); });
    }
    const DateTime opened = drawn + TimeSpan::FromHours(25);
    Clock::SetNowForTesting(opened);
    Views()->ShowPopupView(PopupViewState::Tasks);
    Seconds(1.5f);
    EXPECT_EQ(upgradeViews, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_FALSE(progressBar->IsActive()) << "hidden under the popup";
    // The new day is counted from the moment of opening, 25 hours after the old draw, and not from
    // the old draw plus 24 hours.
    EXPECT_EQ(controller->LastTasksDateTime(), opened);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(controller->Tasks()[static_cast<size_t>(row)]->Value, 0);
        EXPECT_EQ(Bar(row), 0);
        EXPECT_EQ(Count(row), "0/" + std::to_string(controller->Tasks()[static_cast<size_t>(row)]->Max));
        EXPECT_EQ(TrophyFill(row), 0);
        EXPECT_EQ(Row(row).Description->GetText(), TasksView::TaskText(*controller->Tasks()[static_cast<size_t>(row)]));
    }
    EXPECT_EQ(Popup().nextButtonText->GetText(), "OK");
    EXPECT_TRUE(Popup().closeButton->ActiveSelf());
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(TextOf("TasksTime"), "24:00:00");
    // 1:02:03 after the draw leaves 24:00:00 - 1:02:03 = 22:57:57. The clock stands still at that
    // time, and the 1.1 s only let the timer refresh.
    Clock::SetNowForTesting(opened + TimeSpan::FromHours(1) + TimeSpan::FromMinutes(2) + TimeSpan::FromSeconds(3));
    Seconds(1.1f);
    EXPECT_EQ(TextOf("TasksTime"), "22:57:57");

    ASSERT_TRUE(Tap("TasksNextButton"));
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None) << "OK closes the popup";
    EXPECT_EQ(Game()->GameState(), GameState::Start);
    Seconds(1.5f);
    // Closing brings the upgrade cards back through the step that also redraws them, hence {true,
    // true} and not {true, false}.
    EXPECT_EQ(upgradeViews, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    EXPECT_TRUE(progressBar->IsActive());
    Clock::UseSystemTime();
}

// Next on the results: the reward skin first, else the post-level advertisement when
// advertising is on, else straight on; once, however often it is pressed, with a selection
// pulse. The back key takes the same step, but not the press that closes the no-connection
// notice.
TEST_F(ScreensTest, NextLeadsToTheSkinPopupTheAdvertisementOrStraightOn) {
    enum class Press { Button, Back, BackUnderNotice };
    struct Case {
        const char* name;
        bool skinJustGiven, adsEnabled;
        Press press;
        bool advertisement;
    };
    const Case cases[] = {
        {"reward skin", true, true, Press::Button, false},
        {"advertisement", false, true, Press::Button, true},
        {"straight on", false, false, Press::Button, false},
        {"the back key", false, false, Press::Back, false},
        {"the notice's back press", false, false, Press::BackUnderNotice, false},
    };
    RecordingHaptics haptics;
    // The recorder is a local object, so it has to be taken out again with SetActive(nullptr)
    // before the test returns; otherwise a dangling pointer would stay behind.
    Haptics::SetActive(&haptics);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        score.justUnlockedDailySkin = c.skinJustGiven;
        c.adsEnabled ? SaveController::EnableAds() : SaveController::DisableAds();
        Reach(GameState::Score);
        Views()->ShowPopupView(PopupViewState::Tasks);
        Seconds(1.1f);
        // Pulses from reaching the results must not count, so the list is emptied just before the
        // press.
        haptics.Played.clear();
        LogCapture log;
        const bool notice = c.press == Press::BackUnderNotice;
        GameFlow::Bind(FlowQuery::IsNoInternetMessageActive, [notice]() -> std::optional<int> { return notice ? 1 : 0; });
        if (c.press == Press::Button) {
            // Pressed twice on purpose: each press gives its pulse, but the step is taken once.
            // The log check below would count two advertisement attempts if the second press got
            // through.
            Popup().NextButtonPressed();
            Popup().NextButtonPressed();
        } else {
            InputFeed::KeyDown(KeyCode::Escape);
            Frames(1);
            InputFeed::KeyUp(KeyCode::Escape);
        }
        GameFlow::Unbind(FlowQuery::IsNoInternetMessageActive);
        const bool movesOn = !notice;
        EXPECT_EQ(log.Count("no placement postLevel"), c.advertisement ? 1 : 0);
        EXPECT_EQ(log.Contains("post level shown"), c.advertisement);
        // Two presses give two pulses, one back press gives one, and a back press that belongs to
        // the notice gives none.
        const size_t pulses = c.press == Press::Button ? 2 : movesOn ? 1 : 0;
        EXPECT_EQ(haptics.Played, std::vector<HapticKind>(pulses, HapticKind::Selection));
        if (c.skinJustGiven) {
            EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::SkinUnlock);
            EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::Tasks));
        }
        Frames(2);
        // The reward skin's row also stays on the results, since there the next step is a popup
        // over them and not a reload of the scene.
        EXPECT_EQ(Game()->GameState(), movesOn && !c.skinJustGiven ? GameState::Loading : GameState::Score);
    }
    Haptics::SetActive(nullptr);
}

TEST_F(ScreensTest, WithTheRewardSkinJustGivenTheResultsMoveOnToItByThemselves) {
    score.justUnlockedDailySkin = true;
    Reach(GameState::Score);
    Views()->ShowPopupView(PopupViewState::Tasks);
    // Still the tasks at 1.1 s, just after the bars have ended; the switch comes by 1.3 s.
    // IsNextButtonPressed is then true although nobody pressed, so the automatic step uses the
    // same guard as a real one.
    Seconds(1.1f);
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Tasks);
    Seconds(0.2f);
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::SkinUnlock);
    EXPECT_TRUE(Popup().IsNextButtonPressed());
}

// The whole results flow: collect, then the tasks popup over the scene; with all three tasks
// done before the race, straight back to the start menu.
TEST_F(ScreensTest, TheResultsEndInTheTasksPopupUnlessTheTasksWereAllDone) {
    // With advertising on, Next would try the post-level advertisement first. Switching it off
    // leaves the direct way to the start menu.
    SaveController::DisableAds();
    for (bool allDone : {false, true}) {
        SCOPED_TRACE(allDone ? "all done before" : "tasks open");
        // Done before means 5 of 5 both before and after the race; open means the race moved the
        // task from 0 to 1 of 5.
        for (int i = 0; i < 3; ++i) tasks.Set(i, "Task", allDone ? 5 : 0, allDone ? 5 : 1, 5, 1);
        Reach(GameState::Score);
        Seconds(2.2f);
        ASSERT_TRUE(Tap("CollectButton"));
        Seconds(2.1f);
        if (allDone) {
            EXPECT_EQ(Game()->GameState(), GameState::Loading);
            continue;
        }
        EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Tasks);
        EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Tasks));
        EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::DoublePoints));
        EXPECT_FALSE(Views()->GetView(ViewState::Score)->IsActive());
        // Next appears only after the one-second bar phase, so tapping sooner would fail.
        Seconds(1.5f);
        ASSERT_TRUE(Tap("TasksNextButton"));
        Frames(2);
        EXPECT_EQ(Game()->GameState(), GameState::Loading);
    }
}
