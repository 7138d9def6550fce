// engine/routine/RoutineScheduler.h — keeps every running routine with its owner and its
// wait, and resumes them in the loop's routine phases. Engine-facing.
#pragma once

#include "engine/routine/Routine.h"

#include <cstddef>

class Component;

class RoutineScheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    // Stops a routine; one that is running right now (stopping itself) ends at its next wait.
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(const RoutineHandle& handle);

    // Resumes routines whose frame, seconds or predicate wait is over.
    static void RunFrameWaits();
    static void RunEndOfFrame();

    static size_t ActiveCount();
    static void Clear();

private:
    friend struct NextFrame;
    friend struct Seconds;
    friend struct RealSeconds;
    friend struct EndOfFrame;
    friend class RoutineHandle;
    friend struct Routine::ChildAwaiter;
    friend void detail::WaitUntil(bool (*)(void*), void*);

    static RoutineHandle StartChild(Routine::Handle child);
    static void WaitFrame();
    static void WaitSeconds(float seconds, bool realTime);
    static void WaitEndOfFrame();
    static void WaitUntil(bool (*check)(void*), void* context);
    static void WaitRoutine(const RoutineHandle& other);
};
