// engine/ui/Graphic.cpp — registration with the widget's RectTransform and the draw colour.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// Finds the widget's RectTransform at first use and caches it, registers the graphic there on
// Awake, and works out its draw colour.
RectTransform& Graphic::GetRectTransform() const {
    if (!rect) rect = RectTransform::Of(GetGameObject());
    return *rect;
}

void Graphic::Awake() { GetRectTransform().Parts().graphic = this; }

void Graphic::OnDestroy() {
    // Another graphic may hold the slot by now; it keeps it.
    if (rect && rect->Parts().graphic == this) rect->Parts().graphic = nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}
