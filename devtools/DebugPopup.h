// devtools/DebugPopup.h — the developer tools' popup: the tuning record field by field, the
// switches, and the actions.
#pragma once

class DebugPopup {
public:
    // Draws the popup while it is open (an ImGui window; call inside the ImGui frame).
    static void Draw();
};
