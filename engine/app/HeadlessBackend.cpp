// engine/app/HeadlessBackend.cpp — the simulated clock.
#include "engine/app/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

// Reports headless mode and the screen size, then supplies simulated frame times.
HeadlessBackend::HeadlessBackend(int width, int height) : width(width), height(height) { Attach(); }

void HeadlessBackend::Attach() {
    ApplicationControl::SetHeadless(true);
    InputFeed::SetScreenSize(width, height);
}

double HeadlessBackend::NextFrameSeconds() {
    const int fps = Application::TargetFrameRate();
    // A target of 0 or less counts as 60, about 0.0167 s; 30 gives 0.0333 s.
    return 1.0 / (fps > 0 ? fps : 60);
}
