// scenes/wiring/GameContent.h — authored data the scenes hand to their components, loaded once at
// start-up. A missing or malformed file stops the game with one line naming file and field.
#pragma once

#include "audio/MusicSetup.h"
#include "audio/SoundSetup.h"
#include "flow/GameSettings.h"
#include "progression/UpgradeSettings.h"
#include "publishing/ABTestSettings.h"
#include "race/SlideElementSettings.h"
#include "racers/BotSettings.h"
#include "racers/PhysicsCharacterSettings.h"
#include "racers/PlayerControllerSettings.h"
#include "screens/TutorialSettings.h"

#include <vector>

class GameContent {
public:
    // Loads every file; false (after logging one line) when one is missing or malformed.
    static bool Load();
    static const GameSettings& Settings();
    // The racer body's tuning and the slide elements' sizes; read on first use when Load has
    // not run (tools and tests that build race pieces alone), the built-in values if unreadable.
    static const PhysicsCharacterSettings& PhysicsCharacter();
    static const SlideElementSettings& SlideElements();
    // The upgrades' tuning and view names; read on first use as above.
    static const UpgradeSettings& Upgrades();
    // Player control's authored values, the same way.
    static const PlayerControllerSettings& PlayerControl();
    // The autopilot's driving style, the same way.
    static const BotSettings& Bot();
    // The tutorial's tuning, the same way.
    static const TutorialSettings& Tutorial();
    // The game's music and sounds, synthesised on first use (a quarter of a second).
    static const std::vector<MusicSetup>& Music();
    static const std::vector<SoundSetup>& Sounds();
    // The A/B test the start-up scene runs, and the values of the component it switches.
    static const ABTestSettings& ABTest();
};
