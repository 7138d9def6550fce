// scenes/wiring/GameScenes.h — registers every scene of the game by build index: the start-up
// scene (0), the main scene (1) and the track scenes (1 + k).
#pragma once

#include <string>
#include <vector>

struct GameSceneOptions {
    // The main scene gets a Bot at the controls: it steers every race and presses these
    // buttons whenever it can outside a race (the upgrade tutorial's card when it points at one,
    // race, collect on the results, then on past the tasks and the reward skin, "later" on the
    // rate-us prompt, away the no-connection message: race after race; none: the player works
    // the screens).
    bool isBotDriving = false;
    // The developer tools' controller in the main scene (the game runs with --dev).
    bool isDevToolsEnabled = false;
    // The bot also makes a player's choices on the screens (racers/Bot*Chooser): it buys
    // upgrades and sometimes doubles its points; off, it only presses the buttons below.
    bool isBotChoosing = true;
    std::vector<std::string> botScreenButtons{"UpgradeTutorialButton", "RaceButton", "CollectButton", "TasksNextButton",
                                              "SkinUnlockCloseButton", "RateUsLaterButton", "Dismiss"};
};

void RegisterGameScenes(const GameSceneOptions& options = {});
