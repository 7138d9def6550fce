// engine/app/HeadlessBackend.h — no window and no sound: a simulated clock that advances one
// frame at the requested frame rate per loop turn, as fast as the CPU allows. Input comes
// from InputFeed (tests, the bot).
#pragma once

#include "engine/app/Backend.h"

class HeadlessBackend final : public Backend {
public:
    // The screen the game believes it has, in pixels (a phone held upright by default).
    explicit HeadlessBackend(int width = 1080, int height = 1920);
    double NextFrameSeconds() override;
    void PumpEvents() override {}
    void Present() override {}
    bool HasWindow() const override { return false; }
    void Attach() override;

private:
    int width;
    int height;
};
