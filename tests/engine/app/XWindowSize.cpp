// tests/engine/app/XWindowSize.cpp — the window's attributes from the X server.
#include "XWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Asks the X server for the window's real size and gives zero by zero when the window is not on
// X11 or the query fails.
XWindowSize RealWindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes;
    // Waits until the server has handled every request sent so far, so a resize just asked for is
    // counted.
    XSync(info.info.x11.display, False);
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {};
    return {attributes.width, attributes.height};
}
