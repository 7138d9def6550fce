// tests/engine/app/XWindowSize.h — a window's size as the X server has it, whatever SDL believes.
// Apart from the tests' engine includes: Xlib's Time and None would clash with them.
#pragma once

#include <ostream>

struct SDL_Window;

struct XWindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const XWindowSize&, const XWindowSize&) = default;
    friend std::ostream& operator<<(std::ostream& out, const XWindowSize& s) { return out << s.width << "x" << s.height; }
};

// Zero by zero off X11.
XWindowSize RealWindowSize(SDL_Window* window);
