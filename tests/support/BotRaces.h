// tests/support/BotRaces.h — whole races in the game's own main scene, headless, with the bot at
// the controls and the shipped opponent field, run through the real game flow (start screen, race
// button, race, results). Shared by the bot's race tests and the opponent field's feel bench; the
// caller owns the engine and the preferences store.
#pragma once

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "publishing/NetworkCheck.h"
#include "race/Movement.h"
#include "racers/BotShopper.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/PublishingTestSettings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BotRaces {

// How a race went for the player and the field.
struct Outcome {
    std::vector<int> order;  // the saved finishing order as registration indices (the player is 0)
    int placeAtFinish = 0;   // the player's live place when it reached the finish
    int racers = 0;
    float seconds = 0;       // from the race start to the player's finish
    bool isFinished = false;
    bool isEveryoneInPool = false;
};

template <class Predicate>
bool FramesUntil(Predicate&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Engine::Frame();
    }
    return done();
}

inline GameController* Game() { return GameController::Instance(); }
inline bool In(GameState state) { return Game() && Game()->GameState() == state; }

// The game's content, scenes and flow with the bot at the controls, pressing these buttons
// whenever it can outside a race: by default the race button alone, once per race, so that each
// race can be watched to its end; when choosing, it also buys upgrades and doubles points as a
// player would; with the developer tools' controller when asked. False when content is missing.
inline bool Install(std::vector<std::string> botButtons = {"RaceButton"}, bool isChoosing = false,
                    bool isDevToolsEnabled = false) {
    UiSystem::Install();
    if (!GameContent::Load()) return false;
    NimboMgr::settings = PublishingTestSettings();
    NetworkCheck::SetNetworkCheckUrl("");
    if (!RegisterTrackScenes()) return false;
    WireGameFlow();
    GameSceneOptions options;
    options.isBotDriving = true;
    options.botScreenButtons = std::move(botButtons);
    options.isBotChoosing = isChoosing;
    options.isDevToolsEnabled = isDevToolsEnabled;
    RegisterGameScenes(options);
    return true;
}

inline void Uninstall() {
    GameFlow::UnbindAll();
    SceneManager::ClearRegistry();
}

// Loads the main scene at this track level (and, when given, after this many finished races)
// and waits for the start screen. With a seed, the random numbers start from it once the scene
// being left has run its last frame (its racers still decide in the pool then, by chance), so
// that everything the new scene draws replays.
inline bool LoadAtLevel(int level, int raceAmount = -1, std::optional<uint64_t> seed = std::nullopt) {
    SaveSettings saved = SaveController::Load();
    saved.TotalTrackLevel = level;
    if (raceAmount >= 0) saved.TotalRaceAmount = raceAmount;
    SaveController::Save(saved);
    if (GameController* game = Game()) game->SetSaveSettings(saved);
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    if (seed) {
        Engine::Frame();
        Random::InitState(*seed);
    }
    return FramesUntil([] { return In(GameState::Start); }, 120);
}

// One race from fresh progress at this track level after `raceAmount` finished races, seeded:
// from the start screen to the player's finish, then (when asked) until every racer is in the
// pool. `everyRaceFrame` runs after each frame of the race up to the player's finish.
inline Outcome Race(uint64_t seed, int level, int raceAmount, bool isWaitingForPool,
                    const std::function<void()>& everyRaceFrame = {}) {
    Outcome outcome;
    Preferences::DeleteAll();
    BotShopper::ForgetWhatWasSeen();  // a player new to the game, as the fresh progress is
    if (!LoadAtLevel(level, raceAmount, seed)) return outcome;
    if (!FramesUntil([] { return In(GameState::Race); }, 600)) return outcome;
    const PlayerController& player = *PlayerController::Instance();
    int frames = 0;
    outcome.isFinished = FramesUntil([&] {
        if (player.IsFinishLineReached()) return true;
        if (frames++ > 0 && everyRaceFrame) everyRaceFrame();
        return false;
    }, 60 * 90);
    outcome.seconds = static_cast<float>(frames) / 60.0f;
    if (!outcome.isFinished) return outcome;
    const CharacterController& roster = *CharacterController::Instance();
    outcome.placeAtFinish = roster.GetPlayerRacePosition();
    const auto& racers = roster.Racers();
    outcome.racers = static_cast<int>(racers.size());
    for (const Ref<Movement>& m : roster.MovementsInSavedOrder()) {
        const auto it = std::find_if(racers.begin(), racers.end(), [&](const auto& r) { return r.movement == m; });
        outcome.order.push_back(it == racers.end() ? -1 : static_cast<int>(it - racers.begin()));
    }
    if (isWaitingForPool) {
        outcome.isEveryoneInPool = FramesUntil([&] {
            return std::all_of(racers.begin(), racers.end(), [](const auto& r) { return r.movement->IsFinishTransitionDone(); });
        }, 60 * 60);
    }
    return outcome;
}

}  // namespace BotRaces
