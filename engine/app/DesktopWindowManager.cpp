// engine/app/DesktopWindowManager.cpp — the EWMH check: a running window manager names its own
// window in the root window's _NET_SUPPORTING_WM_CHECK property. Kept apart because Xlib's
// macros (None, Status, Bool) must not reach the rest of the engine.
#include "engine/app/DesktopWindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>
#endif

bool DesktopWindowManager::IsRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
namespace {
// Xlib ends the process itself if this returns, so it never does; only async-safe calls here.
int OnLostDisplay(Display*) {
    static const char line[] = "[error] Window: the connection to the display was lost; the run ends\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    _exit(1);
}
}  // namespace
#endif

void DesktopWindowManager::EndRunWhenDisplayIsLost() {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    XSetIOErrorHandler(OnLostDisplay);
#endif
}
