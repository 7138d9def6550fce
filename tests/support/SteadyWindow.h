// tests/support/SteadyWindow.h — a real window on a simulated clock: every frame lasts 1/60 s of
// game time however long software GL takes to draw it, so a game plays the same in every run. The
// window's focus is left out too: on a virtual display without a window manager it comes and goes
// with the pointer and other windows, and the game pauses a race when it goes.
#pragma once

#include "engine/app/Backend.h"
#include "engine/app/SdlBackend.h"

class SteadyWindow final : public Backend {
public:
    explicit SteadyWindow(SdlBackend& window) : window(window) { window.SetReportsFocus(false); }
    double NextFrameSeconds() override { return 1.0 / 60; }
    void PumpEvents() override { window.PumpEvents(); }
    void Present() override { window.Present(); }
    bool HasWindow() const override { return true; }
    void Attach() override { window.Attach(); }

private:
    SdlBackend& window;
};
