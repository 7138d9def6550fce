// engine/ui/PointerHandler.h — the base of widgets that take presses. The event system finds
// the topmost graphic under a finger and gives the press to the nearest handler on it or
// above it; a handler that is not interactable swallows the press without acting.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

struct PointerEvent {
    int fingerId = 0;
    Vector2 screenPosition;  // pixels from the bottom-left
    // Whether the finger is over the handler that was pressed (always true on press).
    bool isOver = true;
};

class PointerHandler : public Component {
public:
    // Active, enabled and allowed by every widget group above.
    virtual bool IsInteractable() const;

protected:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // Every frame the pressed finger is held; `isOver` tells whether it is still over us.
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    // The pressed finger lifted, over us or not; a click follows when it was over us.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PointerDispatch;
};
