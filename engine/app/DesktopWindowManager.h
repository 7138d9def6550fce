// engine/app/DesktopWindowManager.h — what the desktop around an SDL window can do. On X11 a
// request to go fullscreen is carried out by the window manager; under a bare X server (Xvfb,
// a kiosk) nobody answers it, so the window keeps its size while SDL reports the screen's.
#pragma once

struct SDL_Window;

namespace DesktopWindowManager {
// True when a window manager looks after the window (always, off X11).
bool IsRunning(SDL_Window* window);

// When the X server goes away (it is stopped, the session ends), Xlib would end the process
// through exit(), running static destructors into a dead connection while other threads still
// draw and play: the game then hangs or corrupts its heap. Instead the run ends at once with one
// line and exit code 1; the store has already kept every write. Nothing off X11.
void EndRunWhenDisplayIsLost();
}  // namespace DesktopWindowManager
