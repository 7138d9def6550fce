// The game controller: the state table, the entry steps in order, reloads, pausing.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/GameEventArg.h"
#include "flow/GameFlow.h"
#include "flow/GameStateAction.h"
#include "flow/PauseAction.h"
#include "publishing/BackToMainMenu.h"
#include "publishing/NimboWrapper.h"
#include "save/SaveController.h"
#include "support/EngineTest.h"
#include "support/TempStoreTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Drives a game controller through Loading, Start, Race and Score and checks what each change does
// to the flow steps, the clock, the pause state and the saved values. In place of the real
// subsystems, SetUp binds each flow step to a recorder that appends to one shared list, which the
// tests clear and compare. Scene 1 builds the controller; its loading runs the track step, which
// loads scene 2, and Start follows one frame later. Every test after the first begins from
// LoadToStart, which covers that stretch.
constexpr int trackScene = 2;

// One list serves the whole process, so it outlives a test and SetUp has to clear it.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// Binds every flow step to a recorder; the track step loads the test's track scene, as the
// track controller does.
void BindRecorders() {
    GameFlow::UnbindAll();
    // Walks the enum by number, so the steps must run from 0 without gaps and Count must stay
    // last. Step 0, for example, records "step0", the same text Name() builds for it.
    for (int i = 0; i < static_cast<int>(FlowStep::Count); ++i) {
        GameFlow::Bind(static_cast<FlowStep>(i), [i] { Steps().push_back("step" + std::to_string(i)); });
    }
    // Has to follow the loop, because it replaces the recorder bound there. The other way round,
    // the plain recorder would win and nothing would load the track scene.
    GameFlow::Bind(FlowStep::TrackInitialize, [] {
        Steps().push_back("track");
        SceneManager::LoadSceneAsync(trackScene, LoadSceneMode::Additive);
    });
    // This 3 is the level the level-started test expects to receive.
    GameFlow::Bind(FlowQuery::TotalTrackLevel, [] { return std::optional<int>(3); });
}

std::string Name(FlowStep step) { return "step" + std::to_string(static_cast<int>(step)); }

}  // namespace

class GameControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Opened before any scene loads, because the controller reads its saved values when it is
        // created. The temporary folder keeps them apart from other stores.
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        Steps().clear();
        BindRecorders();
        // Registering only stores the builder; the controller appears when a test loads scene 1,
        // and the builder runs again on each reload.
        SceneManager::RegisterScene(1, "Main", [](Scene&) {
            GameObject* go = GameObject::Create("GameController");
            auto* game = go->AddComponent<GameController>();
            game->gameSettings.CameraZoom = 60;
            game->levelStarted = &Assets::Get<GameEventArg>("levelStarted");
            go->AddComponent<PauseAction>();
        });
        SceneManager::RegisterScene(trackScene, "Track1", [](Scene&) { GameObject::Create("Track"); });
    }
    void TearDown() override {
        // Tests may bind lambdas that capture their own locals, which are gone by now, so the
        // bindings are dropped before the base tears the world down.
        GameFlow::UnbindAll();
        EngineTest::TearDown();
        // Closed while the folder still exists, as that member goes only with the fixture.
        Preferences::Close();
    }

    // Loads the main scene and runs until the Start state is entered.
    GameController* LoadToStart() {
        SceneManager::LoadScene(1);
        // Instance() is tested first because no controller exists until the end of the first
        // frame. Start is due after three frames, so the limit of ten leaves slack.
        EXPECT_TRUE(FramesUntil([] { return GameController::Instance() && GameController::Instance()->GameState() == GameState::Start; }, 10));
        return GameController::Instance();
    }

    TempFolder folder;
};

TEST_F(GameControllerTest, LoadingThenStartOneFrameAfterTheTrackSceneLoaded) {
    SceneManager::LoadScene(1);
    Frames(1);  // the main scene is built at the end of this frame
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GameState(), GameState::Loading);
    EXPECT_EQ(game->RaceState(), GameRaceState::Start);
    Frames(1);  // the track scene loads at the end of this frame
    EXPECT_EQ(game->GameState(), GameState::Loading);
    Frames(1);  // one frame later
    EXPECT_EQ(game->GameState(), GameState::Start);
    EXPECT_EQ(game->RaceState(), GameRaceState::Start);
}

TEST_F(GameControllerTest, EntryStepsRunInTheirFixedOrder) {
    GameController* game = LoadToStart();
    using S = FlowStep;
    // The list covers the entries to Loading and to Start together, since nothing clears it in
    // between. ElementsAre compares the whole list, so an extra, missing or swapped step fails.
    EXPECT_THAT(Steps(), ElementsAre(Name(S::LocalizationInitialize), Name(S::ViewSwitchToLoading), "track",
                                     Name(S::ViewHidePopup), Name(S::UIParticlesInitialize), Name(S::PhysicsInitialize),
                                     Name(S::DeveloperToolsInitialize), Name(S::AudioInitialize),
                                     Name(S::ViewSwitchToStart), Name(S::ScoreInitialize), Name(S::PlayerInitialize),
                                     Name(S::OpponentsInitialize), Name(S::CameraInitialize),
                                     Name(S::TrackInitializeTrack), Name(S::PhysicsInitializeRamps),
                                     Name(S::TasksInitialize), Name(S::TutorialEnableUpgradeTutorial),
                                     Name(S::BannerShowIfAdsEnabled)));
    // Leaves only the steps of the next entry in the list; the same is done before Score.
    Steps().clear();
    game->SetGameState(GameState::Race);
    EXPECT_THAT(Steps(), ElementsAre(Name(S::ViewHidePopup), Name(S::TasksInitialize), Name(S::ViewSwitchToRace),
                                     Name(S::ScoreEnable), Name(S::UpgradesInitializeUpgradeValues),
                                     Name(S::PlayerEnable), Name(S::OpponentsEnable), Name(S::CameraEnable),
                                     Name(S::PhysicsEnable), Name(S::TasksEnable),
                                     Name(S::TutorialEnableMovementTutorial), Name(S::BannerHide)));
    Steps().clear();
    game->SetGameState(GameState::Score);
    EXPECT_THAT(Steps(), ElementsAre(Name(S::ViewHidePopup), Name(S::ViewSwitchToScore), Name(S::ScoreDisable),
                                     Name(S::PlayerDisable), Name(S::CameraDisable), Name(S::PhysicsDisable),
                                     Name(S::TasksDisable), Name(S::RateUsShow), Name(S::BannerShowIfAdsEnabled)))
        << "the opponents are not disabled";
}

TEST_F(GameControllerTest, LevelStartedCarriesTheScoreControllersTrackLevel) {
    GameController* game = LoadToStart();
    struct Listener : IGameEventListener {
        std::vector<int> levels;
        // any_cast throws if the payload is not exactly an int, so the type is checked along with
        // the value.
        void OnEventRaised(const std::any& p) override { levels.push_back(std::any_cast<int>(p)); }
    } listener;
    game->levelStarted->RegisterListener(&listener);
    game->SetGameState(GameState::Race);
    // The listener is a local, so it must be off the event before it goes out of scope.
    game->levelStarted->UnregisterListener(&listener);
    // The 3 comes from the TotalTrackLevel query; the save settings of a fresh store hold 1.
    EXPECT_THAT(listener.levels, ElementsAre(3));
}

TEST_F(GameControllerTest, ReloadKeepsTheControllerItsProgressAndItsSettings) {
    GameController* game = LoadToStart();
    game->GameSettings().CameraZoom = 75;
    game->SaveSettings().TotalRaceAmount = 4;
    SaveController::Save(SaveSettings(9, 9, true, false, false, false));  // creation must not read this again

    // This runs the builder again and makes a second controller with a zoom of 60. If that copy
    // took over, the checks below would meet 60 and the stored 9 instead of 75, 4 and 1.
    SceneManager::LoadScene(1);
    ASSERT_TRUE(FramesUntil([&] { return game->GameState() == GameState::Start; }, 10));
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(Object::FindObjectsByType<GameController>().size(), 1u);
    EXPECT_EQ(game->GameSettings().CameraZoom, 75);
    EXPECT_EQ(game->SaveSettings().TotalRaceAmount, 4);
    EXPECT_EQ(game->SaveSettings().TotalTrackLevel, 1);
}

TEST_F(GameControllerTest, EnteringRaceClearsBothBumpCounters) {
    GameController* game = LoadToStart();
    game->SetGameState(GameState::Race);
    // One bump on one side and two on the other, so both counters have something to clear.
    game->UpdatePlayerBumped();
    game->UpdateOpponentBumped();
    game->UpdateOpponentBumped();
    game->SetGameState(GameState::Start);  // the race was abandoned
    game->SetGameState(GameState::Race);
    EXPECT_EQ(game->PlayerBumpedByOpponents(), 0);
    EXPECT_EQ(game->OpponentsBumpedByPlayer(), 0);
}

TEST_F(GameControllerTest, StateChangedHandlersSeeTheOldState) {
    GameController* game = LoadToStart();
    std::vector<std::string> seen;
    game->GameStateChangedEvent().Add([&](GameState from, GameState to) {
        seen.push_back(std::string(ToString(from)) + ">" + std::string(ToString(to)) + " now " +
                       std::string(ToString(GameController::Instance()->GameState())));
    });
    game->SetGameState(GameState::Race);
    // The new state is stored only after the handlers have run, so a handler must take it from its
    // second argument and not from the controller.
    EXPECT_THAT(seen, ElementsAre("Start>Race now Start"));
}

TEST_F(GameControllerTest, StartWhilePausedResumesTimeBeforeTheSetUp) {
    GameController* game = LoadToStart();
    game->SetGameState(GameState::Race);
    game->PauseGame();
    ASSERT_TRUE(game->IsGamePaused());
    // Starts at a value the check cannot accept, so the test also fails if the step never runs.
    float scaleSeen = -1;
    // Replaces the recorder of an early set-up step, so the time scale is sampled while Start is
    // still being entered.
    GameFlow::Bind(FlowStep::UIParticlesInitialize, [&] { scaleSeen = Time::TimeScale(); });
    game->SetGameState(GameState::Start);
    EXPECT_EQ(scaleSeen, 1.0f);
    // Resuming moves the race state from Pause to Race, and entering Start does not set it back.
    EXPECT_EQ(game->RaceState(), GameRaceState::Race);
}

TEST_F(GameControllerTest, FocusLossPausesOnlyARunningRace) {
    GameController* game = LoadToStart();
    // The focus change reaches the controller within the call, so no frame has to run before the
    // check.
    ApplicationControl::SetFocused(false);
    EXPECT_FALSE(game->IsGamePaused()) << "the start screen is not paused";
    ApplicationControl::SetFocused(true);

    game->SetGameState(GameState::Race);
    Steps().clear();
    ApplicationControl::SetFocused(false);
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(game->RaceState(), GameRaceState::Pause);
    EXPECT_THAT(Steps(), ElementsAre(Name(FlowStep::ViewShowPausePopup)));
    ApplicationControl::SetFocused(true);
    EXPECT_TRUE(game->IsGamePaused()) << "the player resumes from the popup";

    ApplicationControl::SetInBackground(true);
    // The game was already paused, yet going to the background asks for the popup again, hence two
    // entries.
    EXPECT_THAT(Steps(), ElementsAre(Name(FlowStep::ViewShowPausePopup), Name(FlowStep::ViewShowPausePopup)));
}

TEST_F(GameControllerTest, BannerDisplayPausesARaceUnlessThePausePopupIsOpen) {
    GameController* game = LoadToStart();
    game->SetGameState(GameState::Race);
    game->SetGameRaceState(GameRaceState::Race);
    // Queries answer with optional ints; here 1 means the popup is open and 0 that it is not.
    GameFlow::Bind(FlowQuery::IsPausePopupActive, [] { return std::optional<int>(1); });
    NimboWrapper::NimboBannerDisplayEvent().Raise();
    EXPECT_FALSE(game->IsGamePaused());
    // Only this answer changes between the two raises, so it alone decides whether the banner
    // pauses the race.
    GameFlow::Bind(FlowQuery::IsPausePopupActive, [] { return std::optional<int>(0); });
    NimboWrapper::NimboBannerDisplayEvent().Raise();
    EXPECT_TRUE(game->IsGamePaused());
}

TEST_F(GameControllerTest, BackKeyTogglesPauseOnlyWhenBackButtonPauseIsOn) {
    GameController* game = LoadToStart();
    game->SetGameState(GameState::Race);
    auto* pause = game->GetComponent<PauseAction>();
    pause->isBackButtonPauseEnabled = false;
    InputFeed::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(game->IsGamePaused());

    // The key is released for a frame so that the next KeyDown counts as a new press and not as a
    // held key.
    InputFeed::KeyUp(KeyCode::Escape);
    Frames(1);
    pause->isBackButtonPauseEnabled = true;
    InputFeed::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(game->IsGamePaused());
    InputFeed::KeyUp(KeyCode::Escape);
    Frames(1);
    InputFeed::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(game->IsGamePaused());
}

TEST_F(GameControllerTest, SavingWritesTheStoreAndMirrorsTheTrackLevel) {
    GameController* game = LoadToStart();
    game->SaveSettings().TotalTrackLevel = 4;
    game->SaveSettings().TotalRaceAmount = 7;
    game->SetGameState(GameState::Race);
    game->SetGameState(GameState::Score);
    EXPECT_EQ(game->GameSettings().TrackLevel, 4);
    // Reads the store back, so the value must have been written and not just changed in the
    // controller's memory.
    EXPECT_EQ(SaveController::Load().TotalTrackLevel, 4);
    EXPECT_EQ(SaveController::GetTotalRaceAmmount(), 7);
}

TEST_F(GameControllerTest, AdsFlagAndTrackLevelComeFromTheStoreAtCreation) {
    // Both writes must come before LoadToStart, because the flag and the level are read at
    // creation.
    SaveController::DisableAds();
    // The first argument is the track level; the differing 2 beside it would expose a mix-up.
    SaveController::Save(SaveSettings(6, 2, false, true, true, true));
    GameController* game = LoadToStart();
    EXPECT_FALSE(game->GameSettings().AdsEnabled);
    EXPECT_EQ(game->GameSettings().TrackLevel, 6);
}

TEST_F(GameControllerTest, StateActionSwitchesOncePerEnabling) {
    GameController* game = LoadToStart();
    GameObject* raceButton = GameObject::Create("RaceButton");
    auto* button = raceButton->AddComponent<Button>();
    auto* action = raceButton->AddComponent<GameStateAction>();
    action->gameState = GameState::Race;
    EXPECT_TRUE(button->Interactable());
    action->SwitchGameState();
    EXPECT_EQ(game->GameState(), GameState::Race);
    EXPECT_EQ(game->RaceState(), GameRaceState::Race);
    EXPECT_FALSE(button->Interactable()) << "a second press cannot fire";
    // Turning the object off and on enables the action again, which makes the button usable for
    // one more switch.
    raceButton->SetActive(false);
    raceButton->SetActive(true);
    EXPECT_TRUE(button->Interactable());
}

TEST_F(GameControllerTest, StateActionBackToStartReloadsTheMainScene) {
    LoadToStart();
    // A Ref turns false when its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> back = GameObject::Create("BackButton");
    back->AddComponent<GameStateAction>()->gameState = GameState::Start;
    Steps().clear();
    back->GetComponent<GameStateAction>()->SwitchGameState();
    // Both steps run inside the call, while the load waits for the end of the frame, so no entry
    // step of Start is in the list.
    EXPECT_THAT(Steps(), ElementsAre(Name(FlowStep::PlayCancelSound), Name(FlowStep::UpgradesClearDidUpgradeBeforeRace)));
    Frames(1);
    EXPECT_FALSE(back) << "the reload took the start screen's objects";
    // The controller outlives the reload but begins again at Loading instead of going straight to
    // Start.
    EXPECT_EQ(GameController::Instance()->GameState(), GameState::Loading);
}

TEST_F(GameControllerTest, BackToMenuWithAdsOffSwitchesWithoutAskingTheServices) {
    GameController* game = LoadToStart();
    SaveController::DisableAds();
    GameObject* go = GameObject::Create("Home");
    auto* action = go->AddComponent<GameStateAction>();
    action->gameState = GameState::Start;
    // Makes the switch direct, so the state can be checked without running a frame; with a reload
    // the controller would pass through Loading first.
    action->isStartReloadScene = false;
    game->SetGameState(GameState::Race);
    LogCapture log;
    go->AddComponent<BackToMainMenu>()->ShowInterstitial();
    EXPECT_EQ(game->GameState(), GameState::Start);
    EXPECT_FALSE(log.Contains("backToMainMenu"));

    SaveController::EnableAds();
    // The same log capture goes on. The name was absent a moment ago, so finding it now ties it to
    // the second call.
    game->SetGameState(GameState::Race);
    go->GetComponent<BackToMainMenu>()->ShowInterstitial();
    EXPECT_TRUE(log.Contains("backToMainMenu"));
    EXPECT_EQ(game->GameState(), GameState::Start) << "a refused placement still switches";
}
