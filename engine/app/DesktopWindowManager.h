// engine/app/DesktopWindowManager.h — what the desktop around an SDL window can do. On X11 a
// request to go fullscreen is carried out by the window manager; under a bare X server (Xvfb,
// a kiosk) nobody answers it, so the window keeps its size while SDL reports the screen's.
#pragma once

struct SDL_Window;

namespace DesktopWindowManager {
// True when a window manager looks after the window (always, off X11).
bool IsRunning(SDL_Window* window);
}  // namespace DesktopWindowManager
