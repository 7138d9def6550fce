// tests/support/GameFlowTest.h — the headless loop with the preferences store on a real SQLite
// file, the game's content and track scenes loaded and the game flow wired; each test builds its
// own main scene with the controllers it needs.
#pragma once

#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <functional>
#include <utility>

class GameFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        ASSERT_TRUE(GameContent::Load());
        ASSERT_TRUE(RegisterTrackScenes());
        WireGameFlow();
    }
    void TearDown() override {
        GameFlow::UnbindAll();
        EngineTest::TearDown();
        SceneManager::ClearRegistry();
        Preferences::Close();
    }

    // Registers the main scene: the game controller with the shipped tuning and the track
    // controller on one object, then whatever `more` adds.
    static void RegisterMainScene(std::function<void()> more = {}) {
        SceneManager::RegisterScene(GameController::MainSceneIndexOffset, "Main", [more = std::move(more)](Scene&) {
            GameObject* controllers = GameObject::Create("GameController");
            controllers->AddComponent<GameController>()->gameSettings = GameContent::Settings();
            AddTrackController(*controllers);
            if (more) more();
        });
    }

    TempFolder folder;
};
