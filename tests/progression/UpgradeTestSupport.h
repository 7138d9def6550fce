// tests/progression/UpgradeTestSupport.h — the main scene with its real screens and upgrade
// buttons on a real SQLite store, the shipped base price, scoring, and tasks drawn from a pool
// whose easy task is buying upgrades; the tutorial's hooks are recorded. The publishing
// services can be made ready (a rewarded advertisement on offer) and online through a server
// on 127.0.0.1.
#pragma once

#include "screens/ScreensTestSupport.h"
#include "support/LocalHttpServer.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/ScoreController.h"
#include "progression/TaskController.h"
#include "progression/TaskPool.h"
#include "progression/UpgradeAction.h"
#include "progression/UpgradeController.h"
#include "publishing/NetworkCheck.h"
#include "publishing/NimboWrapper.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"
#include "screens/UpgradeView.h"

#include <chrono>
#include <thread>

class UpgradeTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        RegisterMainScene([](GameController& game) {
            game.gameSettings.UpgradeBasePrice = 500;
            GameObject::Create("ScoreController")->AddComponent<ScoreController>()->Configure(ScoreSettings{});
            GameObject::Create("TaskController")->AddComponent<TaskController>()->Configure(Pool());
        });
        GameFlow::Bind(FlowQuery::WillShowUpgradeTutorial, [this]() -> std::optional<int> { return isTutorialAboutToShow ? 1 : 0; });
        GameFlow::Bind(FlowStep::TutorialSetUpgradeTutorialPassed, [this] { ++tutorialPassed; });
    }

    // One task of each difficulty; the easy one counts upgrades.
    static TaskPool Pool() {
        TaskPool pool;
        for (auto [difficulty, type] : {std::pair{TaskDifficulty::Easy, TrophyType::Upgrade},
                                        std::pair{TaskDifficulty::Medium, TrophyType::FirstPlace},
                                        std::pair{TaskDifficulty::Hard, TrophyType::PassOpponent}}) {
            Task task;
            task.Difficulty = difficulty;
            task.TrophyType = type;
            task.Max = 5;
            task.LocalizationKey = "TaskUpgrade";
            pool.tasks.push_back(task);
        }
        return pool;
    }
    static int UpgradeTaskProgress() { return TaskController::Instance()->EasyTask()->Value; }

    // The first load of the run: the game controller reads the stored race count.
    void LoadAfterRaces(int races) {
        SaveSettings saved = SaveController::Load();
        saved.TotalRaceAmount = races;
        SaveController::Save(saved);
        Load();
    }
    // The main scene again, as after a race, with the race count the game controller holds.
    void Reload(int races) {
        Game()->SaveSettings().TotalRaceAmount = races;
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        Frames(2);
    }

    // The publishing services ready, a rewarded advertisement on offer, and, with `online`, the
    // connectivity check answered by a local server.
    void ReadyServices(bool online) {
        PublishingSettings s;
        s.readyDelaySeconds = 0.05f;
        s.rewardedCountdownSeconds = 1;
        s.cards = {{"tube", "Tubes", "A new tube"}};
        NimboMgr::settings = s;
        if (online) {
            server = std::make_unique<LocalHttpServer>();
            ASSERT_TRUE(server->IsListening());
            Engine::AddSystem(LoopPhase::FrameStart, [this] {
                if (server) server->Service();
                WebRequest::PollAll();
            });
        }
        NetworkCheck::SetNetworkCheckUrl(online ? server->Url("/hello") : "");
        NimboWrapper* nimbo = NimboWrapper::Instance();
        nimbo->InitializeNimboCore();
        NimboWrapper::AppIsReady = true;
        nimbo->ReportAppIsReady();
        ASSERT_TRUE(RealFramesUntil([nimbo] { return NimboWrapper::IsNimboReady && nimbo->IsRVReady(); }));
        if (online) {
            ASSERT_TRUE(RealFramesUntil([nimbo] { return nimbo->HasInternetConnection(); }));
        }
    }

    // Frames with a little real time in each, for what waits on the clock or the network.
    template <class Predicate>
    static bool RealFramesUntil(Predicate&& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    static ServiceOverlay& Overlay() { return *NimboWrapper::Instance()->Manager()->Overlay(); }

    static UpgradeController* Upgrades() { return UpgradeController::Instance(); }
    static UpgradeView& View(int index) { return *Upgrades()->upgradeViews[static_cast<size_t>(index)].As<UpgradeView>(); }
    static std::string ButtonOf(int index) { return View(index).GetGameObject().Name() + "Button"; }
    static bool ReminderShown(int index) { return View(index).upgradeReminder->ActiveSelf(); }
    static bool AdBadgeShown(int index) { return View(index).upgradeAdContainer->ActiveSelf(); }
    // Which of its three looks the button wears.
    static bool Wears(int index, const SpriteLook& look) {
        return View(index).upgradeButtonImage->GetColor() == look.color && View(index).upgradeButtonImage->GetSprite() == look.sprite;
    }

    bool isTutorialAboutToShow = false;
    int tutorialPassed = 0;
    std::unique_ptr<LocalHttpServer> server;
};
