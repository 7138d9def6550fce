// engine/app/ImGuiLayer.h — Dear ImGui over the game's window, for developer tools: its frame is
// drawn after the interface and before screenshots are taken, and it takes the window's
// pointer and key events it wants (the pointer over one of its windows, keys while one of its
// fields has focus) before the game sees them. Nothing of it exists until Install: a game
// without it pays nothing. Desktop builds only.
#pragma once

#include <functional>
#include <string>

class SdlBackend;

class ImGuiLayer {
public:
    // After the interface (100), before screenshots (1000), so that captures show it.
    static constexpr int RenderPassOrder = 900;

    // Needs the window backend of the current run (after Engine::Initialize) with its GL
    // context. `fontPath` empty or unreadable falls back to ImGui's own font; `fontSize` is in
    // window points. False, with the reason in the log, when ImGui cannot start there.
    static bool Install(SdlBackend& window, const std::string& fontPath, float fontSize);
    // Frees ImGui and its GPU objects; call while the GL context is still alive. Engine::Shutdown
    // drops the pass, which draws nothing after this.
    static void Uninstall();
    static bool IsInstalled();

    // Drawn each frame between ImGui's NewFrame and Render, in the order added; calls ImGui
    // freely. Kept until Uninstall.
    static void AddWindow(std::function<void()> draw);
    // What the layer's own pass cost in the last frame, microseconds.
    static double LastFrameMicros();
};
