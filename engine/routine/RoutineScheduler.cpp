// engine/routine/RoutineScheduler.cpp — routine slots, waits and resumption.
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cassert>
#include <exception>
#include <vector>

namespace {

enum class Wait : uint8_t { None, Frame, Seconds, RealSeconds, Until, EndOfFrame, Routine };

struct Slot {
    Routine::Handle handle;
    Ref<Component> owner;
    uint32_t generation = 1;
    bool active = false;
    bool running = false;
    bool stopRequested = false;
    Wait wait = Wait::None;
    int readyFrame = 0;       // frame and seconds waits: the first frame that may resume
    double until = 0;         // seconds waits: the time to resume at
    uint64_t suspendSeq = 0;  // orders suspensions, so a phase never resumes what it suspended
    bool (*check)(void*) = nullptr;
    void* context = nullptr;
    RoutineHandle waitingOn;
};

// A started routine: its slot and the slot's generation at the start.
struct Started {
    uint32_t slot;
    uint32_t generation;
};

struct SchedulerState {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> running;  // stack of slots being resumed (a routine may start another)
    // Routines in the order they were started; each phase resumes them in this order, so it
    // never depends on which slots earlier routines left free (a seed replays a later race too).
    // Finished ones are dropped at the start of the next phase.
    std::vector<Started> order;
    uint64_t nextSeq = 1;
    size_t activeCount = 0;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

// Time comparisons forgive accumulated rounding, so a 1 s wait at 60 fps takes 60 frames.
constexpr double timeSlack = 1e-6;

Slot& Current() {
    assert(!S().running.empty() && "a routine wait was awaited outside a routine");
    return S().slots[S().running.back()];
}

Slot& Suspend(Wait wait) {
    Slot& slot = Current();
    slot.wait = wait;
    slot.suspendSeq = S().nextSeq++;
    return slot;
}

void Finish(uint32_t index);

void Resume(uint32_t index) {
    SchedulerState& s = S();
    if (!s.slots[index].owner) {  // the owner went without stopping its routines
        Finish(index);
        return;
    }
    s.slots[index].wait = Wait::None;
    s.slots[index].running = true;
    s.running.push_back(index);
    Routine::Handle handle = s.slots[index].handle;
    handle.resume();  // may start routines and grow the slot vector
    s.running.pop_back();
    Slot& slot = s.slots[index];
    slot.running = false;
    if (handle.done() || slot.stopRequested) Finish(index);
}

void WakeWaiters() {
    SchedulerState& s = S();
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        const Slot& other = s.slots[i];
        if (other.active && !other.running && !other.stopRequested && other.wait == Wait::Routine &&
            !RoutineScheduler::IsRunning(other.waitingOn)) {
            Resume(i);
        }
    }
}

// Ends a routine: destroys its frame, frees its slot, resumes routines waiting on it.
void Finish(uint32_t index) {
    SchedulerState& s = S();
    Slot& slot = s.slots[index];
    if (!slot.active) return;
    Routine::Handle handle = slot.handle;
    if (Component* owner = slot.owner.Get()) --detail::RoutineCountOf(*owner);
    const uint32_t generation = slot.generation + 1;
    slot = Slot();
    slot.generation = generation;
    s.freeSlots.push_back(index);
    --s.activeCount;
    handle.destroy();  // runs the destructors of the routine's locals
    WakeWaiters();
}

template <class Ready>
void RunPhase(Ready&& ready) {
    SchedulerState& s = S();
    const auto isLive = [&s](const Started& r) { return s.slots[r.slot].active && s.slots[r.slot].generation == r.generation; };
    if (s.running.empty()) std::erase_if(s.order, [&](const Started& r) { return !isLive(r); });
    const uint64_t limit = s.nextSeq;
    for (size_t k = 0; k < s.order.size(); ++k) {
        const Started r = s.order[k];
        if (!isLive(r)) continue;
        const Slot& slot = s.slots[r.slot];
        if (slot.running || slot.suspendSeq >= limit) continue;
        if (ready(slot)) Resume(r.slot);
    }
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '{}' is inactive!",
                     owner.GetGameObject().Name());
        return {};
    }
    SchedulerState& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    slot.handle = routine.Release();
    slot.owner = &owner;
    slot.active = true;
    ++s.activeCount;
    ++detail::RoutineCountOf(owner);
    const RoutineHandle handle(index, slot.generation);
    s.order.push_back({index, slot.generation});
    Resume(index);
    return handle;
}

RoutineHandle RoutineScheduler::StartChild(Routine::Handle child) {
    Component* owner = Current().owner.Get();
    Routine routine(child);
    if (!owner) return {};
    return Start(*owner, std::move(routine));
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = S().slots[handle.slot];
    slot.stopRequested = true;
    if (!slot.running) Finish(handle.slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (detail::RoutineCountOf(const_cast<Component&>(owner)) == 0) return;
    SchedulerState& s = S();
    for (Slot& slot : s.slots) {
        if (slot.active && slot.owner.Get() == &owner) slot.stopRequested = true;
    }
    // A second pass over the marks (no list of them, so stopping takes nothing from the heap).
    // A routine started meanwhile in a freed slot carries no mark and keeps running.
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        const Slot& slot = s.slots[i];
        if (slot.active && slot.stopRequested && !slot.running && slot.owner.Get() == &owner) Finish(i);
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) {
    const SchedulerState& s = S();
    if (handle.generation == 0 || handle.slot >= s.slots.size()) return false;
    const Slot& slot = s.slots[handle.slot];
    return slot.active && slot.generation == handle.generation;
}

void RoutineScheduler::RunFrameWaits() {
    const int frame = Time::FrameCount();
    const double scaled = Time::TimeSinceStart() + timeSlack;
    const double real = Time::UnscaledTime() + timeSlack;
    RunPhase([&](const Slot& slot) {
        switch (slot.wait) {
            case Wait::Frame: return frame >= slot.readyFrame;
            case Wait::Seconds: return frame >= slot.readyFrame && scaled >= slot.until;
            case Wait::RealSeconds: return frame >= slot.readyFrame && real >= slot.until;
            case Wait::Until: return slot.check(slot.context);
            default: return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrame() {
    RunPhase([](const Slot& slot) { return slot.wait == Wait::EndOfFrame; });
}

size_t RoutineScheduler::ActiveCount() { return S().activeCount; }

void RoutineScheduler::Clear() {
    SchedulerState& s = S();
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        if (s.slots[i].active) {
            s.slots[i].stopRequested = true;
            if (!s.slots[i].running) Finish(i);
        }
    }
}

void RoutineScheduler::WaitFrame() { Suspend(Wait::Frame).readyFrame = Time::FrameCount() + 1; }

void RoutineScheduler::WaitSeconds(float seconds, bool realTime) {
    Slot& slot = Suspend(realTime ? Wait::RealSeconds : Wait::Seconds);
    slot.readyFrame = Time::FrameCount() + 1;
    slot.until = (realTime ? Time::UnscaledTime() : Time::TimeSinceStart()) + seconds;
}

void RoutineScheduler::WaitEndOfFrame() { Suspend(Wait::EndOfFrame); }

void RoutineScheduler::WaitUntil(bool (*check)(void*), void* context) {
    Slot& slot = Suspend(Wait::Until);
    slot.check = check;
    slot.context = context;
}

void RoutineScheduler::WaitRoutine(const RoutineHandle& other) { Suspend(Wait::Routine).waitingOn = other; }

// ---- the awaitables and handles ----

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(*this); }
void RoutineHandle::await_suspend(std::coroutine_handle<>) const { RoutineScheduler::WaitRoutine(*this); }

void NextFrame::await_suspend(std::coroutine_handle<>) const { RoutineScheduler::WaitFrame(); }
void Seconds::await_suspend(std::coroutine_handle<>) const { RoutineScheduler::WaitSeconds(seconds, false); }
void RealSeconds::await_suspend(std::coroutine_handle<>) const { RoutineScheduler::WaitSeconds(seconds, true); }
void EndOfFrame::await_suspend(std::coroutine_handle<>) const { RoutineScheduler::WaitEndOfFrame(); }
void detail::WaitUntil(bool (*check)(void*), void* context) { RoutineScheduler::WaitUntil(check, context); }

bool Routine::ChildAwaiter::await_ready() {
    started = RoutineScheduler::StartChild(std::exchange(child, {}));
    return !started.IsRunning();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

// Routine frames are kept for reuse by size, in steps of FrameGrain bytes: the routines a race
// starts again and again (a flash, a surge, a refresh) take the frame of one that ended instead
// of going to the heap. Under AddressSanitizer every frame goes back to the heap, so a frame
// used after its routine ended is still caught.
#ifdef __SANITIZE_ADDRESS__
void* Routine::promise_type::operator new(std::size_t size) { return ::operator new(size); }
void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    ::operator delete(pointer, size);
}
#else
namespace {
constexpr std::size_t FrameGrain = 64;
std::size_t Grains(std::size_t size) { return (size + FrameGrain - 1) / FrameGrain; }
std::vector<std::vector<void*>>& FreeFrames() {
    static auto* lists = new std::vector<std::vector<void*>>();  // outlives routines held by statics
    return *lists;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    auto& lists = FreeFrames();
    if (const std::size_t grains = Grains(size); grains < lists.size() && !lists[grains].empty()) {
        void* frame = lists[grains].back();
        lists[grains].pop_back();
        return frame;
    }
    return ::operator new(Grains(size) * FrameGrain);
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    auto& lists = FreeFrames();
    const std::size_t grains = Grains(size);
    if (grains >= lists.size()) lists.resize(grains + 1);
    lists[grains].push_back(pointer);
}
#endif
