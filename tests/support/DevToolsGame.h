// tests/support/DevToolsGame.h — the whole game headless with its developer tools, on a real
// store in a temporary folder: the main scene as `splashdown --dev` builds it, nobody at the
// screens, so a test drives the states itself.
#pragma once

#include "engine/core/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "publishing/NetworkCheck.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/PublishingTest.h"

class DevToolsGame : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        UiSystem::Install();
        ASSERT_TRUE(GameContent::Load());
        NetworkCheck::SetNetworkCheckUrl("");
        ASSERT_TRUE(RegisterTrackScenes());
        WireGameFlow();
        GameSceneOptions options;
        options.isDevToolsEnabled = true;
        RegisterGameScenes(options);
    }

    void TearDown() override {
        Time::SetTimeScale(1);
        GameFlow::UnbindAll();
        SceneManager::ClearRegistry();
        PublishingTest::TearDown();
    }

    static GameController& Game() { return *GameController::Instance(); }
    static bool In(GameState state) { return GameController::Instance() && Game().GameState() == state; }

    // The main scene loaded (again), up to its start menu.
    static void ToStartMenu() {
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        ASSERT_TRUE(FramesUntil([] { return In(GameState::Start); }, 600));
        Frames(2);
    }
    // After an action that reloads the main scene: the new scene's start menu.
    static void AfterReload() {
        ASSERT_TRUE(FramesUntil([] { return In(GameState::Loading); }, 10));
        ASSERT_TRUE(FramesUntil([] { return In(GameState::Start); }, 600));
        Frames(2);
    }
    // The race button's step.
    static void StartRace() {
        Game().SetGameState(GameState::Race);
        Game().SetGameRaceState(GameRaceState::Race);
        Frames(30);
    }
};
