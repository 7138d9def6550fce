// screens/SkinUnlockView.cpp — the icon, equipping, closing and the back key.
#include "screens/SkinUnlockView.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameStateAction.h"
#include "racers/CharacterController.h"
#include "screens/SkinIconPainter.h"
#include "screens/ViewController.h"

namespace {

// False also when no game controller is loaded, and the callers then take the shop's path.
bool IsOnResults() {
    const GameController* game = GameController::Instance();
    return game && game->GameState() == GameState::Score;
}

void Vibrate(bool isLong) {
    if (AudioController* audio = AudioController::Instance()) audio->PlayVibration(HapticKind::Selection, isLong);
}

}  // namespace

void SkinUnlockView::OnEnable() {
    // Cleared at each showing, because LeadOn leaves it set and would ignore the buttons the next
    // time.
    isLeadingOn = false;
    if (IsOnResults()) {
        for (const Ref<ViewBehaviour>& view : disabledViews) {
            if (view) view->Disable(false);
        }
    }
    UpdateView();
}

void SkinUnlockView::UpdateView() {
    const CharacterController* roster = CharacterController::Instance();
    // Without a catalogue the icon and name stay as they were.
    if (!roster || roster->PlayerSkins().empty()) return;
    const int skin = roster->LastUnlockedCharacterSkinIndex();
    if (skinIconImage) skinIconImage->SetMaterial(iconPainter ? iconPainter->Icon(skin) : nullptr);
    if (const SkinIconDescription* icon = roster->GetLastUnlockedCharacterSkinIcon(); icon && skinIconBadge) {
        skinIconBadge->SetColor(icon->Background);
    }
    const auto& names = CharacterController::skinNames;
    // The names are a list apart from the catalogue, so the index is checked against their own
    // length; a skin without a name leaves the text unchanged.
    if (skinNameText && skin >= 0 && skin < static_cast<int>(names.size())) {
        skinNameText->SetText(std::string(names[static_cast<size_t>(skin)]));
    }
}

void SkinUnlockView::EquipButtonPressed() {
    CharacterController* roster = CharacterController::Instance();
    if (IsOnResults()) {
        // LeadOn has the same guard, but this one also keeps the vibration and the equipping from
        // running twice.
        if (isLeadingOn) return;
        Vibrate(true);
        if (roster) roster->EquipDailySkin();
        LeadOn(equipButton);
        return;
    }
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UIClick, 1);
    Vibrate(true);
    if (roster) roster->EquipUnlockedSkin();
    Disable(false);
}

void SkinUnlockView::CloseButtonPressed() {
    if (IsOnResults()) {
        LeadOn(closeButton);
    } else if (ViewController* views = ViewController::Instance()) {
        views->HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
    }
}

void SkinUnlockView::LeadOn(const Ref<Button>& button) {
    if (isLeadingOn) return;
    // Set before the switch is asked for and kept until the next OnEnable, so a further press on
    // either button while the state changes does nothing.
    isLeadingOn = true;
    GameStateAction* action = button ? button->GetComponent<GameStateAction>() : nullptr;
    if (action) {
        action->SwitchGameState();
    } else {
        Log::Error("SkinUnlockView: the button carries no GameStateAction; the results cannot move on");
    }
}

void SkinUnlockView::Update() {
    if (!Input::BackKeyDown() || ViewController::IsExternalPopupActive()) return;
    const ViewController* views = ViewController::Instance();
    const GameController* game = GameController::Instance();
    // The key belongs to the current popup, so this view ignores it while another one is in front.
    if (!views || !game || views->CurrentPopupViewState() != PopupViewState::SkinUnlock) return;
    // In states other than the start menu and the results the key does nothing here, whereas the
    // close button itself would take the shop's path.
    if (game->GameState() == GameState::Start) {
        if (ViewController* v = ViewController::Instance()) v->HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
    } else if (game->GameState() == GameState::Score) {
        CloseButtonPressed();
    }
}
