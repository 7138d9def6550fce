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
};
