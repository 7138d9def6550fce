// flow/GameController.cpp — creation, the scene-loaded handler, the entry steps of each state
// and the pause rules.
#include "flow/GameController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/GameEventArg.h"
#include "flow/GameFlow.h"
#include "flow/ServiceNotices.h"
#include "flow/SessionState.h"
#include "save/SaveController.h"

#include <limits>

// Runs the game's phases: scene loads and callers pick a state, SetGameState runs that state's
// ordered flow steps, tells listeners, then stores it. Loading the main scene leads to Loading,
// and an added track scene leads to Start one frame later. Pausing is kept in two places that
// change together, the race sub-state and the global time scale. Focus loss, backgrounding and
// banners pause only during a race.
void GameController::Awake() {
    SingletonBehaviour<GameController>::Awake();
    // The flag is shared by all instances in a run, so a copy from a reloaded scene neither
    // reloads the save nor subscribes twice.
    if (isInitialized) return;
    Application::SetTargetFrameRate(targetFrameRate);
    // Copied before the two lines below overwrite the track level and ads flag, so the defaults
    // stay as authored.
    defaultGameSettings = gameSettings;
    saveSettings = SaveController::Load();
    gameSettings.TrackLevel = saveSettings.TotalTrackLevel;
    gameSettings.AdsEnabled = SaveController::GetAdsEnabled();
    // The callbacks hold a Ref rather than a bare pointer, so one that fires after this object is
    // gone does nothing.
    Ref<GameController> self = this;
    sceneLoadedSubscription = SceneManager::SceneLoaded().Add([self](Scene& scene, LoadSceneMode mode) {
        if (self) self->OnSceneLoaded(scene, mode);
    });
    bannerSubscription = ServiceNotices::BannerDisplay().Add([self] {
        if (self) self->OnBannerDisplay();
    });
    if (sessionState) {
        sessionState->isReload = false;
        sessionState->isRevive = false;
    }
    isInitialized = true;
}

void GameController::OnDestroy() {
    SceneManager::SceneLoaded().Remove(sceneLoadedSubscription);
    ServiceNotices::BannerDisplay().Remove(bannerSubscription);
}

void GameController::OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
    // With the offset at 1, a single load of scene 1 is the main scene, and an additive load of
    // scene 3 is track 2. Every other combination is only logged.
    if (mode == LoadSceneMode::Single && scene.BuildIndex() == MainSceneIndexOffset) {
        Log::Info("GameController: Loaded Main scene.");
        SetGameState(::GameState::Loading);
        gameRaceState = GameRaceState::Start;
    } else if (mode == LoadSceneMode::Additive && scene.BuildIndex() > MainSceneIndexOffset) {
        Log::Info("GameController: Loaded Track scene: " + scene.Name());
        StartRoutine(DelayedInitialization());
    } else {
        Log::Info("GameController: Loaded Pre-Main scene: " + scene.Name());
    }
}

Routine GameController::DelayedInitialization() {
    // Lets a frame pass, so the Start steps do not run inside the scene-loaded callback.
    co_await NextFrame();
    SetGameState(::GameState::Start);
    gameRaceState = GameRaceState::Start;
}

void GameController::SetGameState(::GameState state) {
    // A state change always ends a pause; otherwise the new state would begin with time stopped.
    // The sub-state becomes Race here, and the scene-load paths set it to Start afterwards.
    if (IsGamePaused()) {
        gameRaceState = GameRaceState::Race;
        Time::SetTimeScale(1);
    }
    if (state != ::GameState::Loading) GameFlow::Run(FlowStep::ViewHidePopup);
    switch (state) {
        case ::GameState::Loading: EnterLoading(); break;
        case ::GameState::Start: EnterStart(); break;
        case ::GameState::Race: EnterRace(); break;
        case ::GameState::Score: EnterScore(); break;
    }
    // The entry steps have run by now, but gameState still holds the old value. Steps and
    // listeners that call GameState() see the previous state, so listeners should use the event's
    // second argument for the new one.
    gameStateChanged.Raise(gameState, state);
    gameState = state;
    Log::Info("Set game state: " + std::string(ToString(state)));
}

void GameController::EnterLoading() {
    GameFlow::Run(FlowStep::LocalizationInitialize);
    GameFlow::Run(FlowStep::ViewSwitchToLoading);
    GameFlow::Run(FlowStep::TrackInitialize);
}

void GameController::EnterStart() {
    // The steps run strictly in list order, so moving one changes what the later ones find already
    // set up.
    for (FlowStep step : {FlowStep::UIParticlesInitialize, FlowStep::PhysicsInitialize,
                          FlowStep::DeveloperToolsInitialize, FlowStep::AudioInitialize, FlowStep::ViewSwitchToStart,
                          FlowStep::ScoreInitialize, FlowStep::PlayerInitialize, FlowStep::OpponentsInitialize,
                          FlowStep::CameraInitialize, FlowStep::TrackInitializeTrack, FlowStep::PhysicsInitializeRamps,
                          FlowStep::TasksInitialize, FlowStep::TutorialEnableUpgradeTutorial,
                          FlowStep::BannerShowIfAdsEnabled}) {
        GameFlow::Run(step);
    }
}

void GameController::EnterRace() {
    ResetBumpCounters();
    for (FlowStep step : {FlowStep::TasksInitialize, FlowStep::ViewSwitchToRace, FlowStep::ScoreEnable,
                          FlowStep::UpgradesInitializeUpgradeValues, FlowStep::PlayerEnable, FlowStep::OpponentsEnable,
                          FlowStep::CameraEnable, FlowStep::PhysicsEnable, FlowStep::TasksEnable,
                          FlowStep::TutorialEnableMovementTutorial}) {
        GameFlow::Run(step);
    }
    if (levelStarted) {
        // If nothing answers the query, the event is not raised at all.
        if (const auto level = GameFlow::Ask(FlowQuery::TotalTrackLevel)) levelStarted->Raise(*level);
    }
    GameFlow::Run(FlowStep::BannerHide);
}

void GameController::EnterScore() {
    for (FlowStep step : {FlowStep::ViewSwitchToScore, FlowStep::ScoreDisable, FlowStep::PlayerDisable,
                          FlowStep::CameraDisable, FlowStep::PhysicsDisable, FlowStep::TasksDisable}) {
        GameFlow::Run(step);
    }
    // Saved after the steps above, so whatever they change in the save record is written too.
    SaveCurrentSettings();
    ShowRateUs();
    GameFlow::Run(FlowStep::BannerShowIfAdsEnabled);
}

// The bound is the smallest positive float, so in effect this tests for a scale of zero; slow
// motion at 0.01 does not count as paused.
bool GameController::IsGamePaused() const { return Time::TimeScale() <= std::numeric_limits<float>::denorm_min(); }

void GameController::PauseGame() {
    gameRaceState = GameRaceState::Pause;
    Time::SetTimeScale(0);
}

void GameController::UnpauseGame() {
    gameRaceState = GameRaceState::Race;
    Time::SetTimeScale(1);
}

void GameController::SaveCurrentSettings() {
    SaveController::Save(saveSettings);
    // The tuning record mirrors the saved level, so it is refreshed with each save.
    gameSettings.TrackLevel = saveSettings.TotalTrackLevel;
}

void GameController::ResetDefaultGameSettings() {
    // Replaces the whole record, so the mirrors can only be set after it.
    gameSettings = defaultGameSettings;
    saveSettings = SaveController::ResetSave();
    // The two mirrors of the save follow the reset store, as at creation: the authored values
    // would claim ads are off while the fresh store has them on.
    gameSettings.TrackLevel = saveSettings.TotalTrackLevel;
    gameSettings.AdsEnabled = SaveController::GetAdsEnabled();
}

void GameController::ResetBumpCounters() {
    playerBumpedByOpponents = 0;
    opponentsBumpedByPlayer = 0;
}

void GameController::ShowRateUs() { GameFlow::Run(FlowStep::RateUsShow); }

// Focus, background and banner interruptions pause a running race and ask for the pause popup.
void GameController::PauseForInterruption() {
    gameRaceState = GameRaceState::Pause;
    Time::SetTimeScale(0);
    GameFlow::Run(FlowStep::ViewShowPausePopup);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // The instance test keeps a discarded copy from pausing the game. The sub-state is not
    // checked, so a race that is already paused asks for the popup again.
    if (!hasFocus && IsTheInstance() && gameState == ::GameState::Race) PauseForInterruption();
}

void GameController::OnApplicationPause(bool isPaused) {
    if (isPaused && IsTheInstance() && gameState == ::GameState::Race) PauseForInterruption();
}

void GameController::OnBannerDisplay() {
    // An unanswered query counts as no popup. Unlike the focus and background handlers, this one
    // leaves a race alone unless it is actually running.
    const bool popupActive = GameFlow::Ask(FlowQuery::IsPausePopupActive).value_or(0) != 0;
    if (gameState == ::GameState::Race && gameRaceState == GameRaceState::Race && !popupActive) PauseForInterruption();
}
