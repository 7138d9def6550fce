// scenes/GameContent.h — authored data the scenes hand to their components, loaded once at
// start-up. A missing or malformed file stops the game with one line naming file and field.
#pragma once

#include "flow/GameSettings.h"

class GameContent {
public:
    // Loads every file; false (after logging one line) when one is missing or malformed.
    static bool Load();
    static const GameSettings& Settings();
};
