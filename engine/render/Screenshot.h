// engine/render/Screenshot.h — saves the next frame the window shows as a PNG (the
// --screenshot run mode, render tests). The capture runs as a late drawing pass, after the
// world and the interface, reading the finished back buffer.
#pragma once

#include <functional>
#include <string>

class Screenshot {
public:
    // Asks for the next presented frame to be written to path; done(ok) runs once it was
    // written or failed. A later request replaces one not yet taken. Without a window
    // (headless, or the renderer not installed) it fails at once: logs and calls done(false).
    static void Request(std::string path, std::function<void(bool ok)> done = {});
    static bool IsPending();

    // The renderer's side: whether captures can happen, and the pass that takes them.
    static void SetAvailable(bool available);
    static void CapturePass(int drawableWidth, int drawableHeight);
};
