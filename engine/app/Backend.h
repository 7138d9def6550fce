// engine/app/Backend.h — what the loop needs from a platform: events in, a frame clock,
// and a place to show the frame. `headless` and `sdl` implement it.
#pragma once

class Backend {
public:
    virtual ~Backend() = default;
    // Seconds since the previous frame (real or simulated).
    virtual double NextFrameSeconds() = 0;
    // Turns platform events into input and application notifications.
    virtual void PumpEvents() = 0;
    // Draws the frame (the renderer walks the scene) and shows it.
    virtual void Present() = 0;
    virtual bool HasWindow() const = 0;
    // A run of the loop begins on this backend (Engine::Initialize): it reports again what the
    // platform states, the screen's size and whether there is a window, since a backend may
    // outlive a run (window tests keep one window for many).
    virtual void Attach() = 0;
};
