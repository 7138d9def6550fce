// The task controller on a real preferences file with the local clock fixed: the daily draw,
// the stored form, saved and unsaved progress, and paying a task that a saved increment
// completes.
#include "TaskPoolFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "progression/ScoreController.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Drives the controller through its whole life against text it has stored itself. A test writes a
// set and a draw time with StoreSet, or deletes both, then adds a controller, calls Initialize and
// compares the tasks in memory with the two stored strings. Since the clock stands still at this
// moment, ages and remaining times can be checked for equality, to the tick. Progress goes in
// through TryIncrementTaskProgress and reaches the store either at once or at Disable, and the
// last test adds a ScoreController to follow the trophies paid.
const DateTime Now(2026, 3, 14, 9, 30, 0, DateTimeKind::Local);

// googletest builds a fresh fixture for each test, so each one has its own folder and nothing
// stored by one test is seen by the next.
class TaskControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes on without an
        // open store.
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        Clock::SetNowForTesting(Now);
    }
    void TearDown() override {
        Clock::UseSystemTime();
        // Closed here because the folder member is destroyed only after TearDown, and the file in
        // it should no longer be open by then.
        Preferences::Close();
        EngineTest::TearDown();
    }

    // A set drawn `age` before now, as a previous run stored it.
    static void StoreSet(const char* set, TimeSpan age) {
        // The form is index:value for the easy, medium and hard slot in that order, so "3:7" puts
        // pool entry 3 in the easy slot with 7 done.
        HCKeyStore::SetString(TaskController::CurrentTasksKeyStoreKey, set);
        // A negative age gives a draw time in the future: an age of minus 5 hours stores 14:30 on
        // the same day.
        HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey, std::to_string((Now - age).Ticks()));
    }
    // The fallback text tells an absent key from one that holds an empty string.
    static std::string Stored(std::string_view key) { return HCKeyStore::GetString(key, "<missing>"); }

    // Closing and opening the same folder makes the next read come from what reached the file.
    void Reopen() {
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
    }

    TempFolder folder;
};

TEST_F(TaskControllerTest, AFirstRunDrawsOneTaskOfEachDifficultyAndThreeTrophyTypesAndStoresTheDrawTime) {
    // Only entries 0 and 3 of the small pool share a trophy type, so an even draw that ignored
    // types would clash about once in nine. One seed could miss that; 25 seeds very probably would
    // not.
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        Random::InitState(seed);
        // Without this the second seed would find the set stored by the first, aged zero, and load
        // it instead of drawing.
        HCKeyStore::DeleteAll();
        TaskController* tasks = AddTaskController();
        tasks->Initialize();
        const Task* easy = tasks->EasyTask();
        const Task* medium = tasks->MediumTask();
        const Task* hard = tasks->HardTask();
        ASSERT_TRUE(easy && medium && hard) << "seed " << seed;
        EXPECT_EQ(easy->Difficulty, TaskDifficulty::Easy);
        EXPECT_EQ(medium->Difficulty, TaskDifficulty::Medium);
        EXPECT_EQ(hard->Difficulty, TaskDifficulty::Hard);
        const std::set<TrophyType> types{easy->TrophyType, medium->TrophyType, hard->TrophyType};
        EXPECT_EQ(types.size(), 3u) << "seed " << seed;
        EXPECT_EQ(Stored(TaskController::LastTaskDateKeyStoreKey), std::to_string(Now.Ticks()));
        EXPECT_EQ(Stored(TaskController::CurrentTasksKeyStoreKey),
                  fmt::format("{}:0/{}:0/{}:0", easy->Index, medium->Index, hard->Index));
        EXPECT_EQ(tasks->LastTasksDateTime(), Now);
        EXPECT_EQ(tasks->TimeUntilNextTasks(), TimeSpan::FromDays(1));
        Object::DestroyImmediate(&tasks->GetGameObject());
    }
}

// The easy slot is given entry 3, a medium task, and still loads it: a stored set goes by position
// and index, not by difficulty.
TEST_F(TaskControllerTest, AStoredSetLoadsWithItsProgressAndCompletion) {
    StoreSet("3:7/5:2/9:30", TimeSpan(5, 0, 0));
    TaskController* tasks = AddTaskController();
    tasks->Initialize();
    ASSERT_TRUE(tasks->EasyTask() && tasks->MediumTask() && tasks->HardTask());
    const std::array<Task*, 3> set = tasks->Tasks();
    const int index[] = {3, 5, 9};
    const int value[] = {7, 2, 30};
    const bool completed[] = {false, true, false};  // targets 10, 2 and 100
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(set[i]->Index, index[i]);
        EXPECT_EQ(set[i]->Value, value[i]);
        EXPECT_EQ(set[i]->Completed, completed[i]);
    }
    EXPECT_EQ(tasks->LastTasksDateTime(), Now - TimeSpan(5, 0, 0));
    // Drawn 5 hours ago, so 24 - 5 = 19 hours are left.
    EXPECT_EQ(tasks->TimeUntilNextTasks(), TimeSpan(19, 0, 0));
    EXPECT_FALSE(tasks->HasUnsavedProgress());
}

TEST_F(TaskControllerTest, ASetIsKeptForLessThanADayAndDrawnAnewAfterOne) {
    // One minute short of a day keeps the set and exactly 24 hours replaces it, so the limit
    // itself counts as expired.
    const struct {
        TimeSpan age;
        bool drawsAnew;
    } cases[] = {
        {TimeSpan(23, 59, 0), false},
        {TimeSpan(24, 0, 0), true},
        {TimeSpan(24 * 9, 0, 0), true},
        {-TimeSpan(5, 0, 0), false},  // the clock was set back
    };
    for (const auto& c : cases) {
        StoreSet("0:2/3:7/8:11", c.age);
        TaskController* tasks = AddTaskController();
        tasks->Initialize();
        const std::string at = fmt::format("{} hours old", c.age.TotalHours());
        if (c.drawsAnew) {
            EXPECT_EQ(Stored(TaskController::LastTaskDateKeyStoreKey), std::to_string(Now.Ticks())) << at;
            // A new draw may happen to pick the same entries, so the indices prove nothing. The
            // stored values 2, 7 and 11 are all above zero, so zeros show that the old progress is
            // gone.
            for (const Task* t : tasks->Tasks()) EXPECT_EQ(t->Value, 0) << at;
        } else {
            EXPECT_EQ(Stored(TaskController::CurrentTasksKeyStoreKey), "0:2/3:7/8:11") << at;
            EXPECT_EQ(tasks->MediumTask()->Value, 7) << at;
            EXPECT_EQ(tasks->LastTasksDateTime(), Now - c.age) << at;
        }
        Object::DestroyImmediate(&tasks->GetGameObject());
    }
}

TEST_F(TaskControllerTest, UnreadableStoredValuesAreLoggedAndLeaveTheGameWithThreeTasks) {
    const struct {
        const char* date;
        const char* set;
        const char* logged;
        bool drawsAnew;
    } cases[] = {
        // An unreadable draw time keeps the stored set and never draws.
        {"yesterday", "3:7/5:2/9:30", "Could not parse last task date from KeyStore! It should be specified in ticks!",
         false},
        // An unreadable part stands in pool entry 0.
        {nullptr, "3:7/x:2/9:30", "Could not parse task! Using default task.", false},
        // An index outside the pool ends the load; the set left incomplete is drawn anew.
        {nullptr, "3:7/55:2/9:30", "Could not parse tasks from KeyStore!", true},
        {nullptr, "3:7", "Could not parse tasks from KeyStore!", true},
    };
    for (const auto& c : cases) {
        // A capture for each case, started before Initialize, so a message logged by an earlier
        // case cannot satisfy this one.
        LogCapture log;
        // One hour old, so age is never the reason for a new draw here; only the failed read can
        // be.
        StoreSet(c.set, TimeSpan(1, 0, 0));
        // A null date leaves the valid draw time that StoreSet has just written.
        if (c.date) HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey, c.date);
        TaskController* tasks = AddTaskController();
        tasks->Initialize();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.set;
        for (const Task* t : tasks->Tasks()) EXPECT_NE(t, nullptr) << c.set;
        if (c.drawsAnew) {
            // Stored entry 3 is a medium task, so an easy task in this slot can only come from a
            // new draw.
            EXPECT_EQ(tasks->EasyTask()->Difficulty, TaskDifficulty::Easy) << c.set;
        } else {
            EXPECT_EQ(tasks->EasyTask()->Index, 3) << c.set;
            EXPECT_EQ(tasks->EasyTask()->Value, 7) << c.set;
        }
        // Compared as a std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(c.set) == "3:7/x:2/9:30") {
            EXPECT_EQ(tasks->MediumTask()->Index, 0);
        }
        // Checks both directions: a new draw stamps the current time, and a kept set must not, or
        // its day would start over.
        EXPECT_EQ(Stored(TaskController::LastTaskDateKeyStoreKey) == std::to_string(Now.Ticks()), c.drawsAnew)
            << c.set;
        Object::DestroyImmediate(&tasks->GetGameObject());
    }
}

TEST_F(TaskControllerTest, RaceProgressIsStoredCappedAtTheTargetWhenTheRaceEnds) {
    StoreSet("0:0/3:0/9:0", TimeSpan(1, 0, 0));
    TaskController* tasks = AddTaskController();
    tasks->Initialize();
    tasks->Enable();
    // One call feeds each task of that trophy type. The 12 jumps exceed both targets, 3 and 10,
    // and the return value says whether any task took them.
    EXPECT_TRUE(tasks->TryIncrementTaskProgress(TrophyType::WaterRamp, 12, false));  // easy (3) and medium (10)
    EXPECT_FALSE(tasks->TryIncrementTaskProgress(TrophyType::BackBump, 1, false));
    // The value in memory runs past the target of 10; the cap shows only in the stored text.
    EXPECT_EQ(tasks->MediumTask()->Value, 12);
    EXPECT_EQ(tasks->MediumTask()->RaceStartValue, 0);
    EXPECT_FALSE(tasks->MediumTask()->Completed) << "an unsaved increment leaves completion to the finish";
    EXPECT_TRUE(tasks->HasUnsavedProgress());
    EXPECT_EQ(Stored(TaskController::CurrentTasksKeyStoreKey), "0:0/3:0/9:0");

    // Disabling writes the pending progress: 12 is stored as 3 for the easy task and as 10 for the
    // medium one, while the hard task stays at 0.
    tasks->Disable();
    EXPECT_FALSE(tasks->HasUnsavedProgress());
    Reopen();
    EXPECT_EQ(Stored(TaskController::CurrentTasksKeyStoreKey), "0:3/3:10/9:0");
}

// A saved increment (buying an upgrade) completes and pays its task at once; the finish that
// follows finds it completed and pays nothing for it.
TEST_F(TaskControllerTest, ASavedIncrementPaysAtOnceAndTheFinishPaysNothingMore) {
    StoreSet("0:0/5:1/9:0", TimeSpan(1, 0, 0));  // the medium task wants 2 upgrades for 4 trophies
    ScoreController* score = nullptr;
    {
        World::ConstructionScope scope;
        score = GameObject::Create("ScoreController")->AddComponent<ScoreController>();
        score->Configure(ScoreSettings{});
    }
    TaskController* tasks = AddTaskController();
    tasks->Initialize();
    score->Initialize();

    // With the last argument true the step from 1 to 2 is stored, completed and paid within this
    // call, with no finish needed.
    EXPECT_TRUE(tasks->TryIncrementTaskProgress(TrophyType::Upgrade, 1, true));
    const Task& medium = *tasks->MediumTask();
    EXPECT_TRUE(medium.Completed);
    EXPECT_TRUE(medium.JustCompleted);
    EXPECT_EQ(SaveController::GetTrophyCount(), 4);
    // The saved count and the score controller's own total must agree, or the player would be
    // shown a different number from the one stored.
    EXPECT_EQ(score->TotalTrophies(), 4);
    EXPECT_EQ(Stored(TaskController::CurrentTasksKeyStoreKey), "0:0/5:2/9:0");
    tasks->TryIncrementTaskProgress(TrophyType::Upgrade, 1, true);
    EXPECT_EQ(SaveController::GetTrophyCount(), 4) << "a completed task pays once";

    // Loads the stored "5:2" again, as the next race would, so the medium task starts out already
    // complete.
    tasks->Initialize();
    tasks->Enable();
    score->Enable();
    score->SetRaceOver();
    EXPECT_FALSE(medium.JustCompleted);
    EXPECT_EQ(score->CurrentRaceTrophies(), 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 4);
    // The easy and hard tasks are still at 0, so one finished task is not enough.
    EXPECT_FALSE(tasks->AllTasksPreviouslyCompleted());
}

}  // namespace
