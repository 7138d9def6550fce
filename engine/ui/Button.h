// engine/ui/Button.h — a pressable widget: tints its target graphic while pressed or
// disabled and raises OnClick when a press is released over it. Dragging off before the
// release cancels the click; so does the button becoming non-interactable meanwhile.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

struct ButtonColors {
    Color normal = Color::White();
    Color pressed = Color(0.8f, 0.8f, 0.8f, 1);
    Color disabled = Color(0.75f, 0.75f, 0.75f, 0.6f);
};

class Button final : public PointerHandler {
public:
    Event<>& OnClick() { return onClick; }

    // The button's own switch; the widget groups above it can also turn it off.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const override;
    // Held down by a finger that is over it.
    bool IsPressed() const { return pressedFingers > 0 && isOver; }

    // The graphic that shows the state; the graphic on the button's object by default.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* value) { target = value; }
    ButtonColors colors;

    // Raises OnClick as a release over the button would (the bot and keyboard shortcuts).
    void Click();

protected:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Event<> onClick;
    bool interactable = true;
    int pressedFingers = 0;
    bool isOver = false;
    mutable Ref<Graphic> target;
};
