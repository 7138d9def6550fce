// engine/core/Application.cpp — application state and its notifications.
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace {

// Holds the program-wide flags, version and two events in one state object, which both classes
// reach through static calls. ApplicationControl writes what the platform reports; other code
// polls Application or subscribes to its events. A change of focus or background is stored first,
// then passed to World, then raised to the handlers, so each of them already reads the new value.
struct AppState {
    int targetFrameRate = 60;
    bool focused = true;
    bool background = false;
    bool headless = false;
    bool presenting = true;
    bool quitting = false;
    std::string version = SPLASHDOWN_VERSION;
    Event<bool> focusChanged;
    Event<bool> backgroundChanged;
};

// Built on the first call, so static initialisers in other files can use it too.
AppState& A() {
    static AppState state;
    return state;
}

}  // namespace

int Application::TargetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { A().targetFrameRate = framesPerSecond; }
bool Application::IsFocused() { return A().focused; }
bool Application::IsInBackground() { return A().background; }
bool Application::IsHeadless() { return A().headless; }
bool Application::IsPresenting() { return A().presenting; }
const std::string& Application::Version() { return A().version; }
void Application::Quit() { A().quitting = true; }
bool Application::IsQuitting() { return A().quitting; }
Event<bool>& Application::FocusChanged() { return A().focusChanged; }
Event<bool>& Application::BackgroundChanged() { return A().backgroundChanged; }

void ApplicationControl::SetFocused(bool focused) {
    // A repeated report ends here, so World and the handlers hear only real changes.
    if (A().focused == focused) return;
    A().focused = focused;
    World::SendApplicationFocus(focused);
    A().focusChanged.Raise(focused);
}

void ApplicationControl::SetInBackground(bool inBackground) {
    if (A().background == inBackground) return;
    A().background = inBackground;
    World::SendApplicationPause(inBackground);
    A().backgroundChanged.Raise(inBackground);
}

void ApplicationControl::SetHeadless(bool headless) { A().headless = headless; }
void ApplicationControl::SetPresenting(bool presenting) { A().presenting = presenting; }
void ApplicationControl::RequestQuit() { A().quitting = true; }
void ApplicationControl::SetVersion(std::string version) { A().version = std::move(version); }

void ApplicationControl::Reset() {
    const bool headless = A().headless;
    // This also drops every event handler and restores the built-in version. Subscription ids
    // start again from 1, so one kept from before could match a newer handler.
    A() = AppState();
    A().headless = headless;
}
