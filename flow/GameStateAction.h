// flow/GameStateAction.h — on a button: switches the game to its state (the race button, the
// way back to the start screen). One press per enabling: the button turns non-interactable.
#pragma once

#include "engine/core/Component.h"
#include "flow/GameState.h"

class Button;

class GameStateAction : public Component {
public:
    ::GameState gameState = ::GameState::Start;
    // Going back to Start reloads the main scene (a fresh race set-up) unless this is off.
    bool isStartReloadScene = true;

    void SwitchGameState();
    void ReloadScene();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Ref<Button> button;
};
