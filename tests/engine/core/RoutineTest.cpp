// Routines: each kind of wait, time scale 0, stopping, waiting on another routine, and the
// order they resume in.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

// Holds the routines under test and the log they write to. Entries carry the frame number where
// the moment of resuming matters, so one string checks both order and timing.
struct Host : Component {
    std::vector<std::string> log;

    // Notes the frame before each wait. The first entry is therefore made inside StartRoutine, and
    // "done" follows one frame after the third number.
    Routine Frames3() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("f" + std::to_string(Time::FrameCount()));
            co_await NextFrame();
        }
        log.push_back("done");
    }
    Routine WaitSeconds(float s) {
        co_await Seconds(s);
        log.push_back("seconds@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitReal(float s) {
        co_await RealSeconds(s);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        co_await NextFrame();
        co_await NextFrame();
        log.push_back("child");
    }
    Routine Parent() {
        log.push_back("parent-start");
        // The child is awaited directly, without a StartRoutine call of its own.
        co_await Child();
        log.push_back("parent-end@" + std::to_string(Time::FrameCount()));
    }
    // The coroutine keeps the reference, not the value, and reads it on later frames, so the
    // caller's bool has to live until the routine has ended.
    Routine WaitFlag(const bool& flag) {
        co_await Until([&] { return flag; });
        log.push_back("flag@" + std::to_string(Time::FrameCount()));
    }
    // Waits before it writes, so starting it leaves no entry. The name is taken by value, because
    // a reference to the caller's temporary string would dangle after the first wait.
    Routine Tag(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            log.push_back(name);
        }
    }
    Routine EndOfFrameOnce() {
        co_await EndOfFrame();
        log.push_back("eof");
    }
};

}  // namespace

class Routines : public EngineTest {
protected:
    Host* host = nullptr;
    // Test bodies begin with the frame count at 1, so after Frames(n) it reads n + 1. The frame
    // numbers expected below build on that.
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
        Frames(1);  // the host has started; frame 1 is over
    }
};

TEST_F(Routines, RunsAtOnceThenResumesOncePerFrame) {
    host->StartRoutine(host->Frames3());
    EXPECT_THAT(host->log, ::testing::ElementsAre("f1"));
    Frames(3);
    EXPECT_THAT(host->log, ::testing::ElementsAre("f1", "f2", "f3", "done"));
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(Routines, ScaledWaitsStopAtTimeScaleZeroWhileFrameAndRealWaitsGoOn) {
    host->StartRoutine(host->WaitSeconds(0.5f));
    host->StartRoutine(host->WaitReal(0.5f));
    RoutineHandle frames = host->StartRoutine(host->Frames3());
    // The scale drops after both waits have begun. The real half second is 30 frames, from frame 1
    // to "real@31". The scaled one gains nothing up to frame 61, then needs its full 30 frames,
    // which gives "seconds@91".
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(frames.IsRunning());
    EXPECT_THAT(host->log, ::testing::Contains("real@31"));
    EXPECT_THAT(host->log, ::testing::Not(::testing::Contains(::testing::StartsWith("seconds"))));
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_THAT(host->log, ::testing::Contains("seconds@91"));
}

TEST_F(Routines, SecondsCountScaledTimeExactly) {
    host->StartRoutine(host->WaitSeconds(1));
    // One second is 60 frames here. After 59 the wait must still hold, and the next one, frame 61,
    // must end it, so rounding in the summed time may cost neither a frame early nor a frame late.
    Frames(59);
    EXPECT_TRUE(host->log.empty());
    Frames(1);
    EXPECT_THAT(host->log, ::testing::ElementsAre("seconds@61"));
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    RoutineHandle a = host->StartRoutine(host->WaitSeconds(10));
    host->SetEnabled(false);
    // The frame runs while the component is disabled, so a routine tied to the enabled state would
    // have ended before the check.
    Frames(1);
    EXPECT_TRUE(a.IsRunning());
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    host->GetGameObject().SetActive(true);
    // 700 frames are more than 11 seconds, past the 10 second wait. A routine that was only paused
    // by the deactivation would have logged by then.
    Frames(700);
    EXPECT_TRUE(host->log.empty());
}

TEST_F(Routines, StartingOnAnInactiveObjectWarnsAndReturnsAnEmptyHandle) {
    LogCapture log;
    host->GetGameObject().SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Frames3());
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    RoutineHandle a = host->StartRoutine(host->WaitSeconds(10));
    Object::Destroy(&host->GetGameObject());
    // A frame passes between Destroy and the checks, so the test does not claim that routines stop
    // inside the Destroy call itself.
    Frames(1);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(Routines, AParentWaitsForItsChildAndResumesWhenTheChildEnds) {
    host->StartRoutine(host->Parent());
    // Frame 1 logs "parent-start" and reaches the child's first wait. Frame 2 passes that wait,
    // frame 3 passes the second, and the parent goes on in that same frame, hence "parent-end@3"
    // and not 4.
    Frames(2);
    EXPECT_THAT(host->log, ::testing::ElementsAre("parent-start", "child", "parent-end@3"));
}

TEST_F(Routines, StoppingAWaitedRoutineLetsTheWaiterGoOn) {
    struct Waiter : Component {
        RoutineHandle target;
        bool resumed = false;
        Routine Wait() {
            co_await target;
            resumed = true;
        }
    };
    RoutineHandle longOne = host->StartRoutine(host->WaitSeconds(100));
    Waiter* waiter = host->GetGameObject().AddComponent<Waiter>();
    // The target has to be set before the routine starts, since Wait runs at once up to its
    // co_await and reads the handle there.
    waiter->target = longOne;
    waiter->StartRoutine(waiter->Wait());
    host->StopRoutine(longOne);
    // No frame runs between the stop and this check: the waiter resumes within the StopRoutine
    // call.
    EXPECT_TRUE(waiter->resumed);
}

TEST_F(Routines, UntilChecksOncePerFrameAndPassesAtOnceWhenAlreadyTrue) {
    bool flag = false;
    host->StartRoutine(host->WaitFlag(flag));
    // Five frames end at frame 6 with the flag still false. It changes between frames, so the next
    // check comes in frame 7.
    Frames(5);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    Frames(1);
    EXPECT_THAT(host->log, ::testing::ElementsAre("flag@7"));
    host->log.clear();
    // With the flag already true the wait does not suspend: the entry is there without another
    // frame, and the count still reads 7.
    host->StartRoutine(host->WaitFlag(flag));
    EXPECT_THAT(host->log, ::testing::ElementsAre("flag@7"));
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Starter : Component {
        Host* host = nullptr;
        bool started = false;
        void Update() override {
            // Starting from Update puts the wait in the middle of a frame, with LateUpdate still
            // to come. The started flag limits it to one routine, so "eof" can appear once only.
            if (!started) host->StartRoutine(host->EndOfFrameOnce());
            started = true;
        }
        void LateUpdate() override { host->log.push_back("late"); }
    };
    host->GetGameObject().AddComponent<Starter>()->host = host;
    host->log.clear();
    Frames(1);
    EXPECT_THAT(host->log, ::testing::ElementsAre("late", "eof"));
}

TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
    struct SelfStopper : Component {
        RoutineHandle self;
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame();
            ++steps;
            StopRoutine(self);
            ++steps;  // runs: the routine ends at its next wait
            co_await NextFrame();
            ++steps;
        }
    };
    auto* s = host->GetGameObject().AddComponent<SelfStopper>();
    // Run has already reached its first wait when self receives the handle. That is early enough,
    // because StopRoutine(self) is called a frame later.
    s->self = s->StartRoutine(s->Run());
    Frames(3);
    // One step on starting, then two in the next frame, the second of them after the stop. The
    // last increment lies behind the wait that ends the routine.
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

// Routines resume in the order they were started, whatever slots finished ones left free, so a
// later race replays its seed as the first one does.
TEST_F(Routines, ResumeInTheOrderTheyWereStartedWhateverSlotsEndedRoutinesFreed) {
    // This one runs through the whole test and sits ahead of the two that are stopped. If freed
    // slots were reused last one first and routines resumed by slot, "second" would come before
    // "first"; the expected list rules that out.
    host->StartRoutine(host->Tag("old", 4));
    RoutineHandle a = host->StartRoutine(host->Tag("gone-a", 9));
    RoutineHandle b = host->StartRoutine(host->Tag("gone-b", 9));
    host->StopRoutine(a);
    host->StopRoutine(b);
    host->StartRoutine(host->Tag("first", 2));   // takes a freed slot
    host->StartRoutine(host->Tag("second", 2));  // takes the other one
    host->log.clear();
    Frames(2);
    EXPECT_THAT(host->log, ::testing::ElementsAre("old", "first", "second", "old", "first", "second"));
}
