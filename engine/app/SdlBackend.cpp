// engine/app/SdlBackend.cpp — the SDL window, its GL context, events and frame pacing.
#include "engine/app/SdlBackend.h"

#include "engine/app/DesktopWindowManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlApi.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's back button is the back key: the page keeps one history entry of its own on top,
// and every time the player goes back past it, counts a press and puts the entry back.
EM_JS(void, WatchBrowserBack, (), {
    Module.splashdownBackPresses = 0;
    history.pushState({splashdown : true}, "");
    window.addEventListener("popstate", function() {
        Module.splashdownBackPresses++;
        history.pushState({splashdown : true}, "");
    });
});
EM_JS(int, TakeBrowserBackPresses, (), {
    const presses = Module.splashdownBackPresses || 0;
    Module.splashdownBackPresses = 0;
    return presses;
});
#endif

namespace {

// Asks Mesa to run the GL driver's own work (state checks, vertex shading, triangle set-up and
// binning with a software rasteriser) on a thread of its own, so the main thread only records the
// frame's GL calls. The driver reads it while SDL opens the display and makes the context; a
// player's own setting wins, other drivers ignore it. Mesa would announce the setting on the
// console at every start, so its notices are hushed meanwhile; both are taken back afterwards so
// that programs the game starts (the browser) inherit neither.
class ThreadedGlRequest {
public:
    ThreadedGlRequest() {
#ifndef __EMSCRIPTEN__
        if (std::getenv("mesa_glthread")) return;
        setsThreads = setenv("mesa_glthread", "true", 0) == 0;
        hushes = !std::getenv("MESA_DEBUG") && setenv("MESA_DEBUG", "silent", 0) == 0;
#endif
    }
    ~ThreadedGlRequest() {
        if (setsThreads) unsetenv("mesa_glthread");
        if (hushes) unsetenv("MESA_DEBUG");
    }
    ThreadedGlRequest(const ThreadedGlRequest&) = delete;
    ThreadedGlRequest& operator=(const ThreadedGlRequest&) = delete;

private:
    bool setsThreads = false;
    bool hushes = false;
};

KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_BACKQUOTE: return KeyCode::Backquote;
        default: return KeyCode::None;
    }
}

GamepadButton MapButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// A window needs a display: an X or Wayland one named in the environment, or a video driver
// asked for by name (SDL_VIDEODRIVER=offscreen draws nowhere on purpose, for tools).
bool IsDisplayNamed() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
#endif
}

// Where no named display could be reached SDL falls back to drivers that show nothing; the
// game would run unseen.
bool IsDrawingNowhere() {
    if (IsSet("SDL_VIDEODRIVER")) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* pad = nullptr;
    std::string error;
    bool isWithoutDisplay = false;
    Uint64 lastCounter = 0;
    bool vsync = false;
    bool fullscreen = false;
    bool reportsFocus = true;
    SDL_Rect windowed{};  // where the window was before an emulated fullscreen
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    std::function<bool(const SDL_Event&)> eventFilter;

    // Tells the input of the drawable's size when it changed, or always when `isForced`.
    void UpdateSize(bool isForced = true) {
        const int lastWidth = drawableWidth, lastHeight = drawableHeight;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        if (isForced || drawableWidth != lastWidth || drawableHeight != lastHeight) {
            InputFeed::SetScreenSize(drawableWidth, drawableHeight);
        }
    }

    // SDL reports window points from the top-left; the game wants pixels from the bottom-left.
    Vector2 ToPixels(float x, float y) const {
        const float sx = windowWidth > 0 ? float(drawableWidth) / windowWidth : 1;
        const float sy = windowHeight > 0 ? float(drawableHeight) / windowHeight : 1;
        return Vector2(x * sx, drawableHeight - y * sy);
    }

    void OpenPad(int index) {
        if (pad || !SDL_IsGameController(index)) return;
        pad = SDL_GameControllerOpen(index);
        if (pad) InputFeed::GamepadConnected(true);
    }
};

SdlBackend::SdlBackend(const SdlWindowConfig& config) : impl(std::make_unique<Impl>()) {
    ApplicationControl::SetHeadless(false);
    if (!IsDisplayNamed()) {
        impl->isWithoutDisplay = true;
        impl->error = "no display";
        return;
    }
    const ThreadedGlRequest threadedGl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        impl->error = SDL_GetError();
        return;
    }
    if (IsDrawingNowhere()) {
        impl->isWithoutDisplay = true;
        impl->error = "no display";
        return;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                    config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        impl->error = SDL_GetError();
        return;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        impl->error = SDL_GetError();
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (one per animation frame); nothing here may wait for one.
    impl->vsync = true;
    WatchBrowserBack();
#else
    impl->vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    DesktopWindowManager::EndRunWhenDisplayIsLost();
#endif
    impl->UpdateSize();
    impl->lastCounter = SDL_GetPerformanceCounter();
    Log::Info("Window {}x{} ({}x{} pixels), OpenGL {}", impl->windowWidth, impl->windowHeight, impl->drawableWidth,
              impl->drawableHeight, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

void SdlBackend::Attach() {
    ApplicationControl::SetHeadless(false);
    if (!impl->window) return;
    // Another window may have drawn last; this run draws here.
    if (impl->context) SDL_GL_MakeCurrent(impl->window, impl->context);
    impl->UpdateSize();
}

SdlBackend::~SdlBackend() {
    if (impl->pad) SDL_GameControllerClose(impl->pad);
    if (impl->context) SDL_GL_DeleteContext(impl->context);
    if (impl->window) SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

bool SdlBackend::IsOpen() const { return impl->window && impl->context; }
const std::string& SdlBackend::Error() const { return impl->error; }
bool SdlBackend::IsWithoutDisplay() const { return impl->isWithoutDisplay; }
void* SdlBackend::NativeWindow() const { return impl->window; }

void SdlBackend::SetEventFilter(std::function<bool(const SDL_Event&)> filter) { impl->eventFilter = std::move(filter); }

// Desktop fullscreen where a window manager carries it out; without one the window itself goes
// borderless over the whole display and comes back to its earlier place and size after.
void SdlBackend::ToggleFullscreen() {
    if (!impl->window) return;
    impl->fullscreen = !impl->fullscreen;
    if (DesktopWindowManager::IsRunning(impl->window)) {
        SDL_SetWindowFullscreen(impl->window, impl->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (impl->fullscreen) {
        SDL_Rect& before = impl->windowed;
        SDL_GetWindowPosition(impl->window, &before.x, &before.y);
        SDL_GetWindowSize(impl->window, &before.w, &before.h);
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(impl->window), 0), &display) != 0) {
            display = before;
        }
        SDL_SetWindowBordered(impl->window, SDL_FALSE);
        SDL_SetWindowPosition(impl->window, display.x, display.y);
        SDL_SetWindowSize(impl->window, display.w, display.h);
    } else {
        const SDL_Rect& before = impl->windowed;
        SDL_SetWindowBordered(impl->window, SDL_TRUE);
        SDL_SetWindowSize(impl->window, before.w, before.h);
        SDL_SetWindowPosition(impl->window, before.x, before.y);
    }
    impl->UpdateSize();
}

bool SdlBackend::IsFullscreen() const { return impl->fullscreen; }

double SdlBackend::NextFrameSeconds() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const int fps = Application::TargetFrameRate();
    // Without vertical sync, sleep off the rest of the frame the game asked for.
    if (!impl->vsync && fps > 0) {
        const double target = 1.0 / fps;
        for (;;) {
            const double elapsed = (SDL_GetPerformanceCounter() - impl->lastCounter) / frequency;
            if (elapsed >= target) break;
            const double left = target - elapsed;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = (now - impl->lastCounter) / frequency;
    impl->lastCounter = now;
    return seconds;
}

void SdlBackend::SetReportsFocus(bool value) { impl->reportsFocus = value; }

void SdlBackend::PumpEvents() {
#ifdef __EMSCRIPTEN__
    for (int presses = TakeBrowserBackPresses(); presses > 0; --presses) {
        InputFeed::KeyDown(KeyCode::Escape);
        InputFeed::KeyUp(KeyCode::Escape);
    }
#endif
    SDL_Event e;
    // SDL queues the events of every window of the process; another one's (a test's second
    // window) are not this game's focus, size or pointer.
    const Uint32 own = impl->window ? SDL_GetWindowID(impl->window) : 0;
    while (SDL_PollEvent(&e)) {
        if (impl->eventFilter && impl->eventFilter(e)) continue;
        switch (e.type) {
            case SDL_QUIT: ApplicationControl::RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != own) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (impl->reportsFocus) ApplicationControl::SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (impl->reportsFocus) ApplicationControl::SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: ApplicationControl::SetInBackground(true); break;
                    case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_SHOWN:
                        ApplicationControl::SetInBackground(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: impl->UpdateSize(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                InputFeed::KeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP: InputFeed::KeyUp(MapKey(e.key.keysym.sym)); break;
            case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
                if (e.button.windowID != own) break;
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, impl->ToPixels(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || e.motion.windowID != own) break;
                InputFeed::MouseMove(impl->ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: {
                const Vector2 p(e.tfinger.x * impl->drawableWidth, (1 - e.tfinger.y) * impl->drawableHeight);
                const int finger = static_cast<int>(e.tfinger.fingerId % 1000) + 1;  // 0 is the mouse
                if (e.type == SDL_FINGERDOWN) InputFeed::TouchDown(finger, p);
                else if (e.type == SDL_FINGERMOTION) InputFeed::TouchMove(finger, p);
                else InputFeed::TouchUp(finger, p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: impl->OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (impl->pad && SDL_GameControllerFromInstanceID(e.cdevice.which) == impl->pad) {
                    SDL_GameControllerClose(impl->pad);
                    impl->pad = nullptr;
                    InputFeed::GamepadConnected(false);
                }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                const float v = e.caxis.value / 32767.0f;
                if (e.caxis.axis < static_cast<int>(GamepadAxis::Count)) {
                    InputFeed::GamepadAxisValue(static_cast<GamepadAxis>(e.caxis.axis), v);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: {
                const GamepadButton b = MapButton(e.cbutton.button);
                if (b != GamepadButton::Count) InputFeed::GamepadButtonState(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                if (b == GamepadButton::Back && e.type == SDL_CONTROLLERBUTTONDOWN) InputFeed::KeyDown(KeyCode::Escape);
                if (b == GamepadButton::Back && e.type == SDL_CONTROLLERBUTTONUP) InputFeed::KeyUp(KeyCode::Escape);
                break;
            }
            default: break;
        }
    }
    // The layout follows the drawable as it is now, whichever event (or none) told of a change.
    if (impl->window) impl->UpdateSize(false);
}

void SdlBackend::Present() {
    if (!IsOpen()) return;
    if (Engine::HasRenderPasses()) {
        Engine::RunRenderPasses(impl->drawableWidth, impl->drawableHeight);
    } else {
        glViewport(0, 0, impl->drawableWidth, impl->drawableHeight);
        glClearColor(0.45f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    SDL_GL_SwapWindow(impl->window);
}
