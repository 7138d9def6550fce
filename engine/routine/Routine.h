// engine/routine/Routine.h — routines: C++20 coroutines owned by a component that run across
// frames. A member function returning Routine is started with Component::StartRoutine, runs
// at once up to its first co_await, and is resumed by the loop when its wait is over.
//
//   co_await NextFrame();        the next frame, after Update
//   co_await Seconds(0.5f);      scaled time (never while the time scale is 0)
//   co_await RealSeconds(1);     unscaled time
//   co_await Until([&] { ... }); the first frame the predicate holds (at once if it holds now)
//   co_await EndOfFrame();       after this frame is rendered
//   co_await handle;             until another routine has finished or was stopped
//   co_await Child();            runs Child as a routine of the same owner and waits for it
#pragma once

#include "engine/routine/Coroutine.h"

#include <cstdint>
#include <utility>

class Component;

// Names a started routine. Empty, or stale once the routine has finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { *this = RoutineHandle(); }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t slot, uint32_t generation) : slot(slot), generation(generation) {}
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: empty
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine starts it as a routine of the awaiting routine's owner.
    struct ChildAwaiter {
        Handle child;
        RoutineHandle started;
        bool await_ready();
        void await_suspend(std::coroutine_handle<>) const { started.await_suspend({}); }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::exchange(handle, {}), {}}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle Release() { return std::exchange(handle, {}); }
    Handle handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time; resumes on a later frame even for 0.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time (it goes on while the game is paused).
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

namespace detail {
void WaitUntil(bool (*check)(void*), void* context);
}

// Waits until the predicate holds, checked once per frame after Update. The predicate
// lives in the routine's frame, so waiting allocates nothing.
template <class Predicate>
struct Until {
    Predicate predicate;
    explicit Until(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() { return predicate(); }
    void await_suspend(std::coroutine_handle<>) { detail::WaitUntil(&Check, this); }
    void await_resume() const noexcept {}

private:
    static bool Check(void* self) { return static_cast<Until*>(self)->predicate(); }
};
template <class P>
Until(P) -> Until<P>;
