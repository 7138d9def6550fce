// screens/IronTubeView.cpp — showing the offer and taking or declining it.
#include "screens/IronTubeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "flow/GameStateAction.h"
#include "progression/ScoreSource.h"
#include "publishing/NimboWrapper.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"

// Runs the offer from its appearance to a single choice. Enabling clears the choice, dresses the
// preview racer and switches on its camera, which disabling switches off again. Either button sets
// isChoiceMade before acting, so further presses are ignored while an advertisement is pending.
// The way out is a race restart or the pressed button's GameStateAction.
void IronTubeView::OnEnable() {
    isChoiceMade = false;
    UpdateView();
    if (ScoreSource* score = ScoreSource::Current()) score->DidShowIronTubePromotion();
    if (skinUICamera) skinUICamera->GetGameObject().SetActive(true);
    if (skinCharacter) skinCharacter->GetGameObject().SetActive(true);
}

void IronTubeView::OnDisable() {
    if (skinUICamera) skinUICamera->GetGameObject().SetActive(false);
    if (skinCharacter) skinCharacter->GetGameObject().SetActive(false);
}

void IronTubeView::UpdateView() {
    CharacterController* roster = CharacterController::Instance();
    if (!roster || roster->PlayerSkins().empty() || !skinCharacter) return;
    const int count = static_cast<int>(roster->PlayerSkins().size());
    // A saved index outside the roster is clamped: with 5 skins, 7 shows skin 4. The early return
    // on an empty roster keeps the upper bound from becoming -1.
    const int skin = Mathf::Clamp(SaveController::GetDefaultSkinIndex(), 0, count - 1);
    roster->ChangeCharacterSkin(*skinCharacter, roster->PlayerSkins()[static_cast<size_t>(skin)].Initialize(0, true), true);
    Transform& racer = skinCharacter->GetTransform();
    racer.SetLocalPosition({racer.LocalPosition().x, previewHeight, previewDepth});
}

void IronTubeView::WatchAndTry() {
    if (isChoiceMade) return;
    isChoiceMade = true;
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!nimbo) return LeadOn(watchAndTryButton);
    // The view may be destroyed before the advertisement ends, so the callback checks a Ref
    // instead of using this.
    Ref<IronTubeView> self = this;
    nimbo->ShowRV().Done([self](bool rewarded) {
        if (!self) return;
        // Without the reward the results still have to move on, so this takes the same exit as a
        // missing wrapper or player.
        if (!rewarded) return self->LeadOn(self->watchAndTryButton);
        if (PlayerController* player = PlayerController::Instance()) {
            player->RestartGameWithIronTubeActive(true, true);
        } else {
            self->LeadOn(self->watchAndTryButton);
        }
    });
}

void IronTubeView::NoThanks() {
    if (isChoiceMade) return;
    isChoiceMade = true;
    LeadOn(noThanksButton);
}

void IronTubeView::LeadOn(const Ref<Button>& button) {
    GameStateAction* action = button ? button->GetComponent<GameStateAction>() : nullptr;
    if (action) {
        action->SwitchGameState();
    } else {
        Log::Error("IronTubeView: the button carries no GameStateAction; the results cannot move on");
    }
}
