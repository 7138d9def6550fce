// publishing/BackToMainMenu.cpp — the back-to-menu placement before the state switch.
#include "publishing/BackToMainMenu.h"

#include "engine/core/GameObject.h"
#include "flow/GameStateAction.h"
#include "publishing/NimboWrapper.h"
#include "save/SaveController.h"

// Switches the game state at once when advertising is off or there is no façade, and otherwise
// once the placement has answered, testing the held action first because it may be absent or gone
// by then.
void BackToMainMenu::ShowInterstitial() {
    Ref<GameStateAction> action = GetComponent<GameStateAction>();
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!SaveController::GetAdsEnabled() || !nimbo) {
        if (action) action->SwitchGameState();
        return;
    }
    nimbo->ShowLocation(NimboLocation::backToMainMenu, false).Done([action](bool) {
        if (action) action->SwitchGameState();
    });
}
