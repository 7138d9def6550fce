// engine/core/Application.h — the running program as the platform sees it: focus,
// background, quitting, the requested frame rate and its version.
#pragma once

#include "engine/core/Event.h"

#include <string>

class Application {
public:
    // Frames per second the loop aims for; -1 lets the platform decide (vertical sync).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool IsFocused();
    // A minimised window counts as being in the background.
    static bool IsInBackground();
    // The game never runs inside an editor here; kept so editor-only rules read naturally.
    static bool IsEditor() { return false; }
    // True when there is no window (tests, the bot, headless races).
    static bool IsHeadless();
    // False in a run that nobody watches (races run headless from the command line): what only
    // makes the picture (particles, trails, blob shadows, distance culling) does no work there.
    // On in windows and in tests, which look at that picture's parts.
    static bool IsPresenting();

    // The program's version as released, digits and dots ("1.2.10").
    static const std::string& Version();

    // Asks the loop to end after the current frame.
    static void Quit();
    static bool IsQuitting();

    static Event<bool>& FocusChanged();
    static Event<bool>& BackgroundChanged();

private:
    friend class ApplicationControl;
};

// The backends' side: they report what the platform tells them.
class ApplicationControl {
public:
    static void SetFocused(bool focused);
    static void SetInBackground(bool inBackground);
    static void SetHeadless(bool headless);
    static void SetPresenting(bool presenting);
    static void RequestQuit();
    // Replaces the version the build was made with (tests of version updates).
    static void SetVersion(std::string version);
    static void Reset();
};
