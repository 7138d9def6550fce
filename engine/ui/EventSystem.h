// engine/ui/EventSystem.h — turns this frame's touches (the mouse is finger 0) into presses,
// drags, releases and clicks on widgets. A press goes to the handler of the topmost
// graphic under the finger; a click needs the release over that same handler while it is
// still interactable. Runs at the start of each frame, after input.
#pragma once

#include "engine/math/Vector2.h"

class Graphic;
class PointerHandler;

class EventSystem {
public:
    static void Process();
    // Forgets every press in progress (a new loop, a test).
    static void Reset();
    // Whether a widget catches the pointer at this screen pixel (so game input can ignore
    // touches meant for the interface). Lays the widgets out first.
    static bool IsPointerOverUi(Vector2 screenPixel);
    // The handler a press at this pixel would reach, interactable or not; null for none.
    static PointerHandler* HandlerAt(Vector2 screenPixel);
};
