// devtools/DebugWindows.h — the developer tools on screen: Dear ImGui over the game's window with
// the frame overlay (while the tuning's ShowFPS is on), the debug popup (F1, or three fingers
// on a touch screen) and the race overlays the switches ask for. Desktop builds only.
#pragma once

class SdlBackend;

class DebugWindows {
public:
    // After Engine::Initialize on a window backend. False, with the reason logged, when ImGui
    // cannot start there (the game then runs without the tools' windows).
    static bool Install(SdlBackend& window);
    // Before the window goes.
    static void Uninstall();

    // The popup opens and closes (F1, three fingers).
    static void TogglePopup();
};
