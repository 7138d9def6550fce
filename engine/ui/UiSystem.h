// engine/ui/UiSystem.h — hooks the widgets into the loop: pointer events at the start of
// every frame (after input) and, when the backend has a window, the interface's render
// pass after the 3D scene. Headless runs lay out and hit-test the same widgets and draw
// nothing. Call once after Engine::Initialize (Engine::Shutdown removes the hooks).
#pragma once

class UiSystem {
public:
    static constexpr int RenderPassOrder = 100;
    static void Install();
};
