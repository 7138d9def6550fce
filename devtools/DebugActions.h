// devtools/DebugActions.h — what the developer tools' buttons do. Each goes through the services
// the game itself uses (the store's save controller, scoring, the task controller, the
// publishing façade, the track and game controllers), logs one line saying what it did, and
// answers whether it did it.
#pragma once

#include <string>

class DebugActions {
public:
    // Erases the store and starts over on the first-run progress (the tuning stays), then
    // reloads the main scene.
    static bool ResetProgress();
    // The tuning back to its authored values and the progress reset, as one step of the game
    // controller's; then reloads the main scene.
    static bool ResetSettingsAndProgress();
    // Loads the main scene afresh, as the way back to the start menu does.
    static bool ReloadMainScene();
    // Track `number` (1 = first) next: the saved track level becomes that number, then the
    // main scene reloads onto it. False, saying why, for a number that names no track.
    static bool SwitchToTrack(int number);
    // Adds to the stored balances (the start menu shows them). False for counts below 1.
    static bool AddPoints(int count);
    static bool AddTrophies(int count);
    // Advertising off (the ads flag and the façade's debug switch both) or back on.
    static bool ToggleAds();
    // Every character skin and every tube of each owned.
    static bool UnlockAllSkins();
    // The current tasks' draw time a day earlier, so they are a day older: on the start menu
    // a new set is drawn at once, else at the next race set-up.
    static bool MoveTaskDrawBackADay();
    // During a race: the player's racer at the finish, where the game's own finish takes over.
    static bool FinishRaceNow();

    // The line the last action logged; empty before any.
    static const std::string& LastLine();
};
