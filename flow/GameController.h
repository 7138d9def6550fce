// flow/GameController.h — the one object that knows which phase the game is in. It owns the
// game state and the race sub-state, the live tuning record and the loaded progress, runs
// the controllers' steps on every change of state, pauses the race, and counts bumps.
// Lives for the whole run; copies brought by a reloaded main scene are discarded.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "flow/GameSettings.h"
#include "flow/GameState.h"
#include "flow/SingletonBehaviour.h"
#include "save/SaveSettings.h"

class GameEventArg;
struct SessionState;

class GameController : public SingletonBehaviour<GameController> {
public:
    static inline int MainSceneIndexOffset = 1;  // build index of the main scene; track n is 1 + n
    static inline RunLocal<bool> isInitialized{false};  // the once-per-run set-up has run

    ::GameState GameState() const { return gameState; }
    GameRaceState RaceState() const { return gameRaceState; }
    ::GameSettings& GameSettings() { return gameSettings; }
    // The tuning record as authored, copied at creation (before the save's two mirrors).
    const ::GameSettings& DefaultGameSettings() const { return defaultGameSettings; }
    ::SaveSettings& SaveSettings() { return saveSettings; }
    void SetSaveSettings(const ::SaveSettings& value) { saveSettings = value; }
    // Raised on every state change with (old state, new state), before the state is stored.
    Event<::GameState, ::GameState>& GameStateChangedEvent() { return gameStateChanged; }

    void SetGameState(::GameState state);
    void SetGameRaceState(GameRaceState state) { gameRaceState = state; }
    bool IsGamePaused() const;
    void PauseGame();
    void UnpauseGame();
    void SaveCurrentSettings();
    void ResetDefaultGameSettings();
    void ResetBumpCounters();
    void UpdatePlayerBumped() { ++playerBumpedByOpponents; }
    void UpdateOpponentBumped() { ++opponentsBumpedByPlayer; }
    void ShowRateUs();
    int PlayerBumpedByOpponents() const { return playerBumpedByOpponents; }
    int OpponentsBumpedByPlayer() const { return opponentsBumpedByPlayer; }

    // The last finished race completed its level (set by scoring; read by the rate-us rule).
    bool playerWonRace = false;

    // Authored on the scene's game controller.
    int targetFrameRate = 60;
    ::GameSettings gameSettings;
    GameEventArg* levelStarted = nullptr;
    SessionState* sessionState = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

private:
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
    void OnBannerDisplay();
    void PauseForInterruption();
    void EnterLoading();
    void EnterStart();
    void EnterRace();
    void EnterScore();
    Routine DelayedInitialization();

    ::GameState gameState = ::GameState::Loading;
    GameRaceState gameRaceState = GameRaceState::Start;
    ::SaveSettings saveSettings;
    ::GameSettings defaultGameSettings;
    Event<::GameState, ::GameState> gameStateChanged;
    EventSubscription sceneLoadedSubscription;
    EventSubscription bannerSubscription;
    int playerBumpedByOpponents = 0;
    int opponentsBumpedByPlayer = 0;
};
