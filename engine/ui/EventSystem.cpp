// engine/ui/EventSystem.cpp — one press per finger, followed from touch to release.
#include "engine/ui/EventSystem.h"

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiLayout.h"

#include <array>

namespace {

// A slot with finger -1 is free. A slot can also be taken with a null handler, when the finger
// went down on nothing that accepts it; the finger is then tracked until release without reaching
// any widget.
struct Press {
    int finger = -1;
    Ref<PointerHandler> handler;
    bool seen = false;  // the finger is still among this frame's touches
};

struct State {
    std::array<Press, 10> presses;
    // True when widgets may have changed since the last layout; FreshHandlerAt then lays them out
    // once, and further lookups reuse that result until Deliver sets it again.
    bool layoutStale = true;
};

State& S() {
    static State state;
    return state;
}

PointerHandler* FreshHandlerAt(Vector2 pixel) {
    State& s = S();
    if (s.layoutStale) {
        UiLayout::Run();
        s.layoutStale = false;
    }
    Graphic* g = UiLayout::Raycast(pixel);
    return g ? UiLayout::HandlerFor(*g) : nullptr;
}

Press* Find(int finger) {
    for (Press& p : S().presses) {
        if (p.finger == finger) return &p;
    }
    return nullptr;
}

Press* FreeSlot() {
    for (Press& p : S().presses) {
        if (p.finger < 0) return &p;
    }
    return nullptr;
}

// A handler's code may change or destroy widgets, so the layout is redone before the next look.
template <class Call>
void Deliver(PointerHandler* handler, Call&& call) {
    call(*handler);
    S().layoutStale = true;
}

}  // namespace

// Friend access to the protected hooks.
class PointerDispatch {
public:
    static void Down(PointerHandler& h, const PointerEvent& e) { h.OnPointerDown(e); }
    static void Drag(PointerHandler& h, const PointerEvent& e) { h.OnPointerDrag(e); }
    static void Up(PointerHandler& h, const PointerEvent& e) { h.OnPointerUp(e); }
    static void Click(PointerHandler& h, const PointerEvent& e) { h.OnPointerClick(e); }
};

// First unmarks every slot, then matches touches to slots by finger id, and last cancels the slots
// no touch marked as seen.
void EventSystem::Process() {
    State& s = S();
    const int count = Input::TouchCount();
    bool anyPress = false;
    for (Press& p : s.presses) {
        p.seen = false;
        anyPress = anyPress || p.finger >= 0;
    }
    // With no touches but a press still held, the work goes on so that the last loop can cancel
    // it.
    if (count == 0 && !anyPress) return;
    s.layoutStale = true;

    for (int i = 0; i < count; ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerEvent event{t.fingerId, t.position, true};
        Press* press = Find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // A finger that starts again without having ended lets go of what it held.
            if (press && press->handler) {
                // This release reports the finger as off the widget and no click follows it; the
                // flag is then restored for the new press, which reuses the same slot.
                event.isOver = false;
                Deliver(press->handler.Get(), [&](PointerHandler& h) { PointerDispatch::Up(h, event); });
                event.isOver = true;
            }
            if (!press) press = FreeSlot();
            // With all ten slots taken the finger is ignored, and its later phases find no press
            // either.
            if (!press) continue;
            press->finger = t.fingerId;
            press->seen = true;
            PointerHandler* target = FreshHandlerAt(t.position);
            // The handler is fixed here: sliding onto another widget later does not press that
            // one.
            press->handler = target && target->IsInteractable() ? target : nullptr;
            if (press->handler) Deliver(target, [&](PointerHandler& h) { PointerDispatch::Down(h, event); });
            continue;
        }
        if (!press) continue;
        press->seen = true;
        PointerHandler* held = press->handler.Get();
        // Compares against the handler that took the press, so being over a different widget
        // counts as off.
        if (held) event.isOver = FreshHandlerAt(t.position) == held;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The slot is freed before any widget code runs; held carries the handler on.
            press->finger = -1;
            press->handler = nullptr;
            if (!held) continue;
            // Decided before the release is delivered, while the layout and the handler are as the
            // finger left them.
            const bool clicks = t.phase == TouchPhase::Ended && event.isOver && held->IsInteractable();
            // The release may destroy the handler; this reference is tested again before the
            // click.
            Ref<PointerHandler> keep(held);
            Deliver(held, [&](PointerHandler& h) { PointerDispatch::Up(h, event); });
            if (clicks && keep) Deliver(keep.Get(), [&](PointerHandler& h) { PointerDispatch::Click(h, event); });
        } else if (held) {
            Deliver(held, [&](PointerHandler& h) { PointerDispatch::Drag(h, event); });
        }
    }
    // Fingers that vanished without ending (input was reset) cancel their presses.
    for (Press& p : s.presses) {
        if (p.finger < 0 || p.seen) continue;
        // No touch is left to give a position, so a zero one is sent with isOver false.
        const PointerEvent event{p.finger, Vector2(), false};
        p.finger = -1;
        if (PointerHandler* held = p.handler.Get()) {
            p.handler = nullptr;
            Deliver(held, [&](PointerHandler& h) { PointerDispatch::Up(h, event); });
        }
    }
}

// Drops the slots without sending releases to the handlers that held them.
void EventSystem::Reset() { S() = State(); }

bool EventSystem::IsPointerOverUi(Vector2 screenPixel) {
    // Lays out on each call, whatever layoutStale says, since callers may ask at any point in the
    // frame.
    UiLayout::Run();
    return UiLayout::Raycast(screenPixel) != nullptr;
}

PointerHandler* EventSystem::HandlerAt(Vector2 screenPixel) {
    UiLayout::Run();
    Graphic* g = UiLayout::Raycast(screenPixel);
    return g ? UiLayout::HandlerFor(*g) : nullptr;
}
