// engine/app/SdlBackend.h — a resizable, high-DPI portrait window with an OpenGL 3.3 core
// context (in the browser: the page's canvas, sized by the page, with WebGL 2, and the browser's
// back button as the back key); SDL events become input (the mouse is finger 0) and application
// notifications.
#pragma once

#include "engine/app/Backend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

struct SdlWindowConfig {
    std::string title = "Splashdown";
    int width = 540;   // window points; the drawable may be larger on high-DPI screens
    int height = 960;
    bool vsync = true;
};

class SdlBackend final : public Backend {
public:
    // Opens the window; `IsOpen` tells whether it worked (no display, no GL...).
    explicit SdlBackend(const SdlWindowConfig& config = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool IsOpen() const;
    const std::string& Error() const;
    // Not open because there is no display to open a window on (none named, or none reachable).
    bool IsWithoutDisplay() const;

    double NextFrameSeconds() override;
    void PumpEvents() override;
    void Present() override;
    bool HasWindow() const override { return true; }
    void Attach() override;

    // F11: desktop fullscreen and back to the earlier size; the layout follows the drawable.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void* NativeWindow() const;
    // Whether the game hears the window gain and lose focus (on by default; a run on a steady
    // clock leaves it out, since on a virtual display focus follows the pointer and other windows).
    void SetReportsFocus(bool value);
    // Sees every event of this window before the game does; an event it answers true for is
    // not turned into input (an overlay that owns the pointer over its own windows). Null: none.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
