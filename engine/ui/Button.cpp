// engine/ui/Button.cpp — press state, tints and the click.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Turns presses into a button's tint and click. The pointer hooks keep a finger count and an over
// flag, LateUpdate picks a tint from them, and Click raises the event only while the button, its
// object and the groups above allow it.
bool PointerHandler::IsInteractable() const {
    return IsActiveAndEnabled() && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

void PointerHandler::Awake() { RectTransform::Of(GetGameObject())->Parts().handler = this; }

void PointerHandler::OnDestroy() {
    // Clears the slot only if it still points here; another handler may have taken it since.
    if (auto* rt = GetGameObject().GetComponent<RectTransform>(); rt && rt->Parts().handler == this) {
        rt->Parts().handler = nullptr;
    }
}

bool Button::IsInteractable() const { return interactable && PointerHandler::IsInteractable(); }

Graphic* Button::TargetGraphic() const {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!target) target = GetGameObject().GetComponent<Graphic>();
    return target.Get();
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerDown(const PointerEvent&) {
    ++pressedFingers;
    isOver = true;
}

void Button::OnPointerDrag(const PointerEvent& event) { isOver = event.isOver; }

void Button::OnPointerUp(const PointerEvent&) {
    // OnDisable may have zeroed the count under a held finger, whose later release must not take
    // it to -1.
    if (pressedFingers > 0) --pressedFingers;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnDisable() {
    pressedFingers = 0;
    isOver = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(colors.normal);
}

void Button::LateUpdate() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // The look follows the button's own switch; groups that fade a view out do not grey it.
    g->SetTint(!interactable ? colors.disabled : IsPressed() ? colors.pressed : colors.normal);
}
