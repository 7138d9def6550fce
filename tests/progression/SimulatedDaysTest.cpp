// Days passing on a held clock moved on race by race, as a headless career moves it (8 hours a
// race from 10:00): the task set is drawn anew at the first start screen 24 hours after the last
// draw, and the iron tube ridden on the first morning is back from midnight on.
#include "TaskPoolFixture.h"
#include "racers/RosterFixture.h"

#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SimulatedDays = RosterTest;

TEST_F(SimulatedDays, TasksRedrawAndTheIronTubeReturnAsTheClockMovesOnRaceByRace) {
    struct Step {
        const char* time;  // on the clock at this start screen
        bool redraws;
        bool ironTube;     // the iron tube can be ridden
    };
    const Step steps[] = {
        {"day 0, 10:00", true, true},  // the first draw; the tube is ridden now
        {"day 0, 18:00", false, false},
        {"day 1, 02:00", false, true},  // past midnight
        {"day 1, 10:00", true, true},   // 24 hours after the first draw
        {"day 1, 18:00", false, true},
        {"day 2, 02:00", false, true},
        {"day 2, 10:00", true, true},
    };
    Random::InitState(4);
    Clock::SetNow(DateTime(2026, 5, 4, 10, 0, 0, DateTimeKind::Local));
    std::string lastDraw = "none";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        TaskController* tasks = AddTaskController();
        tasks->Initialize();
        const std::string draw = HCKeyStore::GetString(TaskController::LastTaskDateKeyStoreKey, "none");
        EXPECT_EQ(draw != lastDraw, step.redraws);
        EXPECT_EQ(draw, std::to_string(tasks->LastTasksDateTime().Ticks()));
        lastDraw = draw;
        EXPECT_EQ(roster->IsIronTubeAvailable(), step.ironTube);
        if (&step == &steps[0]) SaveController::SetIronTubeAsUsed();
        Object::DestroyImmediate(&tasks->GetGameObject());
        ASSERT_TRUE(Clock::Advance(TimeSpan::FromHours(8)));
    }
    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::Advance(TimeSpan::FromHours(8))) << "the real clock is not moved by hand";
    EXPECT_FALSE(Clock::IsHeld());
}

}  // namespace
