// engine/ui/UiLayout.h — the layout pass: walks every enabled canvas (in sort order, each
// tree depth first in sibling order), places each widget, carries the widget groups'
// opacity and flags down, runs the layout groups, and lists the graphics back to front for
// drawing and hit testing. Engine-facing; game code reads widgets instead.
#pragma once

#include "engine/math/Vector2.h"

#include <vector>

class Graphic;
class PointerHandler;
class RectTransform;

struct UiItem {
    Graphic* graphic;
    RectTransform* rect;
    float canvasScale;  // pixels per canvas unit
    bool hittable;      // catches the pointer: a raycast target, visible, in blocking groups
};

class UiLayout {
public:
    static void Run();
    // Graphics of the last run, back to front. Valid until objects are destroyed.
    static const std::vector<UiItem>& Items();
    // The topmost graphic of the last run that catches the pointer at this screen pixel.
    static Graphic* Raycast(Vector2 screenPixel);
    // The handler that a press on this graphic goes to: the nearest on it or above it
    // within its canvas; null when there is none.
    static PointerHandler* HandlerFor(Graphic& graphic);
};
