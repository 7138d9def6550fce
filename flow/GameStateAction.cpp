// flow/GameStateAction.cpp — the state switch behind a button.
#include "flow/GameStateAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"

// Carries a button press to the game controller as a state change, or to the scene manager as a
// reload when the target is Start. Awake finds the button that OnEnable arms and SwitchGameState
// disarms.
void GameStateAction::Awake() { button = GetComponent<Button>(); }

void GameStateAction::OnEnable() {
    if (button) button->SetInteractable(true);
}

void GameStateAction::SwitchGameState() {
    GameController* game = GameController::Instance();
    if (gameState == ::GameState::Start) {
        GameFlow::Run(FlowStep::PlayCancelSound);
        if (isStartReloadScene) {
            ReloadScene();
            GameFlow::Run(FlowStep::UpgradesClearDidUpgradeBeforeRace);
        } else if (game) {
            game->SetGameState(::GameState::Start);
        }
    } else if (game) {
        game->SetGameState(gameState);
        // The phase within the race is set only after the game has entered Race.
        if (gameState == ::GameState::Race) game->SetGameRaceState(GameRaceState::Race);
    }
    // Also reached when no controller was found and nothing switched.
    if (button) button->SetInteractable(false);
}

void GameStateAction::ReloadScene() {
    SceneManager::LoadScene(GameController::MainSceneIndexOffset, LoadSceneMode::Single);
}
