// screens/SkinsView.cpp — opening and closing the shop, its redraw, the purchases, equipping, the
// iron tube, the trophies' count-down and the unlock animation.
#include "screens/SkinsView.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "progression/ScoreSource.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "screens/FormatUtility.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/UIParticleSystem.h"
#include "screens/ViewController.h"

#include <fmt/format.h>

namespace {

// The shop's analytics records: bought with the premium currency, from the start menu's button.
constexpr const char* paymentType = "premiumCurrency";
constexpr const char* buttonSource = "skin button";
constexpr const char* locationSource = "main screen";
constexpr float trophiesCountDownSeconds = 1;
// 1 / 0.9 is about 1.11, so at its peak the racer is a ninth larger than normal.
constexpr float unlockPulseScale = 1 / 0.9f;  // the last skin of the animation swells by this

CharacterController* Roster() { return CharacterController::Instance(); }

bool IsInState(GameState state) {
    const GameController* game = GameController::Instance();
    return game && game->GameState() == state;
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The component's whole object is switched. An unset reference is skipped, so the code below
// passes optional scene parts without checking them.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

void Vibrate(bool isLong) {
    if (AudioController* audio = AudioController::Instance()) audio->PlayVibration(HapticKind::Selection, isLong);
}

// An index without a name gives its number as text, so 12 becomes "12" and the analytics records
// still tell such skins apart.
std::string SkinName(int skinIndex) {
    const auto& names = CharacterController::skinNames;
    return skinIndex >= 0 && skinIndex < static_cast<int>(names.size()) ? std::string(names[static_cast<size_t>(skinIndex)])
                                                                        : std::to_string(skinIndex);
}

}  // namespace

// ---- opening and closing ----

void SkinsView::OnEnable() {
    // This camera and racer are only the shop's preview. The player's own racer is
    // playerCharacter, which is dressed when a choice is confirmed.
    SetActive(skinUICamera, true);
    SetActive(skinCharacter, true);
    GameFlow::Run(FlowStep::UpgradesHideViews);
    // OnDisable shows the same list again.
    for (const Ref<ViewBehaviour>& view : disabledViews) {
        if (view) view->Disable(false);
    }
    // One remembered tube per skin, so paging away and back keeps a choice during the visit. Each
    // opening starts again from tube 0, except for the default skin, which gets its saved tube
    // below.
    tubeIndices.assign(static_cast<size_t>(SkinCount()), 0);
    if (bottomUIParticles) bottomUIParticles->EmitContinuous();
    if (centerUIParticles) centerUIParticles->EmitContinuous();
    const int count = SkinCount();
    // A saved index outside the catalogue is brought back into range: 9 with 6 skins becomes 5. An
    // empty catalogue gives 0, and UpdateView then refuses to draw.
    defaultIndex = count > 0 ? Mathf::Clamp(SaveController::GetDefaultSkinIndex(), 0, count - 1) : 0;
    selectedIndex = defaultIndex;
    if (count > 0) tubeIndices[static_cast<size_t>(defaultIndex)] = SaveController::GetDefaultSkinTubeIndex();
    isSkinUnlockAnimationActive = false;
    isCountingDown = false;
    isIronTubeRequested = false;
    // Refilled at each opening; SetSelectablesInteractable locks these buttons during the unlock
    // animation.
    selectables.clear();
    for (Button* button : GetGameObject().GetComponentsInChildren<Button>(true)) selectables.emplace_back(button);
    StartRoutine(IronTubeTimer());
    // Comes after the set-up above, because it reads the selected page, the remembered tubes and
    // the flags.
    UpdateView();
    UpdateBackground(false);
}

void SkinsView::Disable(bool isInstant) {
    // The preview racer goes at once, even if the view itself still has to fade. OnDisable hides
    // it again for a deactivation that did not come through here.
    SetActive(skinCharacter, false);
    ViewBehaviour::Disable(isInstant);
}

// Deactivation has already ended every routine of the view.
void SkinsView::OnDisable() {
    SetActive(skinUICamera, false);
    SetActive(skinCharacter, false);
    GameFlow::Run(FlowStep::UpgradesShowViewsRefreshed);
    for (const Ref<ViewBehaviour>& view : disabledViews) {
        if (view) view->Enable(false);
    }
    if (bottomUIParticles) bottomUIParticles->StopEmittingContinuous();
    if (centerUIParticles) centerUIParticles->StopEmittingContinuous();
    if (unlockButtonPulsingAnimator) unlockButtonPulsingAnimator->StopPulsing();
    // The unlock animation may have been cut off in the middle of its swell, and the racer would
    // otherwise keep that size at the next opening.
    if (skinCharacter) skinCharacter->GetTransform().SetLocalScale(Vector3::One());
    // The routines clear these flags at their own end, which a routine stopped early does not
    // reach.
    isSkinUnlockAnimationActive = false;
    isCountingDown = false;
}

void SkinsView::Update() {
    if (risingSunImage) {
        RectTransform& sun = risingSunImage->GetRectTransform();
        // Scaling by the frame time keeps the speed independent of the frame rate, and the
        // remainder keeps the angle small over a long visit: -359 less 2 is -361, which becomes
        // -1.
        sun.SetLocalRotation(std::fmod(sun.LocalRotation() - risingSunSpeed * Time::DeltaTime(), 360.0f));
    }
    // The key is ignored during the unlock animation, which ends by opening the new-skin popup.
    if (!Input::BackKeyDown() || isSkinUnlockAnimationActive || !IsInState(GameState::Start)) return;
    const ViewController* views = ViewController::Instance();
    if (!views || ViewController::IsExternalPopupActive()) return;
    const bool isShop = views->CurrentPopupViewState() == PopupViewState::Skins || views->IsPopupViewActive(PopupViewState::Skins);
    // While the new-skin popup lies over the shop the key is left to it, since SkinUnlockView
    // listens for the same key; otherwise one press could close both.
    if (isShop && !views->IsPopupViewActive(PopupViewState::SkinUnlock)) CloseButtonClicked();
}

// ---- what the pages show ----

int SkinsView::SkinCount() const {
    const CharacterController* roster = Roster();
    return roster ? static_cast<int>(roster->PlayerSkins().size()) : 0;
}

// The iron tube is one extra page behind the last skin: 6 skins make 7 pages, and index 6 is the
// tube's. On that page selectedIndex is past the end of the skin list and of tubeIndices, so code
// that indexes them has to rule the page out first.
int SkinsView::PageCount() const { return SkinCount() + (isIronTubeIncluded ? 1 : 0); }

bool SkinsView::IsIronTubePage() const { return isIronTubeIncluded && selectedIndex == SkinCount(); }

int SkinsView::Trophies() const {
    const ScoreSource* score = ScoreSource::Current();
    // The saved count stands in when no score source is loaded.
    return score ? score->TotalTrophies() : SaveController::GetTrophyCount();
}

bool SkinsView::IsAllSkinsUnlocked() const {
    GameController* game = GameController::Instance();
    return game && game->GameSettings().AllSkinsUnlocked;
}

bool SkinsView::IsCurrentSkinUnlocked() const {
    const CharacterController* roster = Roster();
    if (!roster || IsIronTubePage()) return false;
    // The AllSkinsUnlocked setting makes a skin usable here without recording it as owned.
    return IsAllSkinsUnlocked() || roster->IsSkinOwned(selectedIndex);
}

bool SkinsView::IsCurrentSkinTubeUnlocked(int tubeIndex) const {
    const CharacterController* roster = Roster();
    if (!roster || IsIronTubePage()) return false;
    return IsAllSkinsUnlocked() || roster->IsSkinTubeOwned(selectedIndex, tubeIndex);
}

// Redraws the page from selectedIndex, tubeIndices and the flags, so callers change those first
// and call this afterwards. It may run at any moment of a count-down or an animation, which is why
// the parts below look at both flags.
void SkinsView::UpdateView() {
    if (SkinCount() == 0) {
        Log::Error("SkinsView: there is no skin catalogue to show");
        return;
    }
    const bool isIronPage = IsIronTubePage();
    SetActive(watchAndTryButton, isIronPage);
    if (watchAndTryButton) {
        const CharacterController* roster = Roster();
        watchAndTryButton->SetInteractable(roster && roster->IsIronTubeAvailable() && !isIronTubeRequested);
    }
    SetActive(selectButton, !isIronPage);
    SetActive(ironTubeText, isIronPage);
    UpdateIronTubeTimer();
    PlacePreview(isIronPage);
    UpdateUnlockButton();
    UpdateTubeButtons();
    DressPreview(isIronPage);
    // Counted from 1 for the reader and with the tube's page included: the first of 6 skins plus
    // the tube reads 1/7.
    if (selectedIndexText) selectedIndexText->SetText(fmt::format("{0}/{1}", selectedIndex + 1, PageCount()));
    UpdateEquipButton();
    // During a count-down the routine owns this text; writing here would jump to the final total
    // too early.
    if (trophiesText && !isCountingDown) trophiesText->SetText(std::to_string(Trophies()));
    UpdateBackground(isIronPage);
}

void SkinsView::PlacePreview(bool isIronTubePage) {
    if (!skinCharacter) return;
    Transform& racer = skinCharacter->GetTransform();
    // Only x is kept from the scene; the height depends on the page, since the racer is shown
    // differently with the iron tube.
    racer.SetLocalPosition({racer.LocalPosition().x, isIronTubePage ? ironTubePreviewHeight : previewHeight, previewDepth});
}

void SkinsView::DressPreview(bool isIronTubePage) {
    CharacterController* roster = Roster();
    if (!roster || !skinCharacter) return;
    const auto& skins = roster->PlayerSkins();
    // The tube's page shows the default skin, because that is the one RideIronTube puts on the
    // player.
    const PlayerSkin preview =
        isIronTubePage ? skins[static_cast<size_t>(defaultIndex)].Initialize(0, true)
                       : skins[static_cast<size_t>(selectedIndex)].Initialize(tubeIndices[static_cast<size_t>(selectedIndex)], false);
    roster->ChangeCharacterSkin(*skinCharacter, preview, isIronTubePage);
}

void SkinsView::UpdateUnlockButton() {
    const CharacterController* roster = Roster();
    // A balance equal to the price is enough, and at least one skin must be left to sell.
    const bool canBuy = roster && Trophies() >= skinCost && !roster->AllUnlockableSkinsUnlocked();
    if (unlockButton) unlockButton->SetInteractable(canBuy && !isSkinUnlockAnimationActive);
    if (unlockPriceText) unlockPriceText->SetText(std::to_string(skinCost));
    if (!unlockButtonPulsingAnimator) return;
    if (canBuy && !isSkinUnlockAnimationActive) {
        // Started and stopped only on a change, so the frequent redraws leave a running pulse
        // alone.
        if (!unlockButtonPulsingAnimator->IsPulsing()) unlockButtonPulsingAnimator->StartPulsing();
    } else if (unlockButtonPulsingAnimator->IsPulsing()) {
        unlockButtonPulsingAnimator->StopPulsing();
    }
}

void SkinsView::UpdateTubeButtons() {
    const CharacterController* roster = Roster();
    const bool isIronPage = IsIronTubePage();
    const int trophies = Trophies();
    const bool isSkinOwned = IsCurrentSkinUnlocked();
    for (size_t i = 0; i < tubeTextureContainers.size(); ++i) {
        const TubeTextureContainer& container = tubeTextureContainers[i];
        if (container.RectTransform) container.RectTransform->GetGameObject().SetActive(!isIronPage);
        // On the tube's page the container is only hidden. Going on would read the skin list past
        // its end.
        if (isIronPage || !roster) continue;
        const int tube = static_cast<int>(i);
        const PlayerSkin& skin = roster->PlayerSkins()[static_cast<size_t>(selectedIndex)];
        const std::shared_ptr<Material> tubeMaterial = roster->GetCharacterTubeMaterial(selectedIndex, tube);
        if (container.TubeMaterial) {
            // Only the texture is taken over, so the button's material keeps its other settings.
            container.TubeMaterial->SetTexture("_TubeTexture", tubeMaterial ? tubeMaterial->GetTexture("_TubeTexture") : nullptr);
        }
        const bool isOwned = IsCurrentSkinTubeUnlocked(tube);
        // A price list may be shorter than the row of buttons; a missing price counts as 0, as it
        // does in SetTubeIndex, and the two have to agree.
        const int price = i < skin.TubePrices.size() ? skin.TubePrices[i] : 0;
        const bool isChosen = tubeIndices[static_cast<size_t>(selectedIndex)] == tube;
        if (container.RectTransform) {
            // The chosen tube has full size once it is owned; selectedTubeMaterialButtonSize is
            // the scale of the others.
            const float scale = isChosen && isOwned ? 1 : selectedTubeMaterialButtonSize;
            container.RectTransform->SetLocalScale({scale, scale, 1});
        }
        if (container.Button) {
            // A locked tube can be pressed only for an owned skin and with enough trophies: at a
            // price of 150 the button is off with 149 and on with 150.
            container.Button->SetInteractable(!isSkinUnlockAnimationActive &&
                                              (isOwned || (isSkinOwned && trophies >= price)));
        }
        SetActive(container.LockedContainer.Get(), !isOwned);
        // The first tube shows no price, whatever the list holds for it.
        if (container.PriceText) container.PriceText->SetText(tube == 0 ? std::string() : std::to_string(price));
    }
}

void SkinsView::UpdateEquipButton() {
    // UpdateView hides the select button on the tube's page, so its contents need no change there.
    if (IsIronTubePage()) return;
    const bool isOwned = IsCurrentSkinUnlocked();
    SetActive(selectButtonText, isOwned);
    SetActive(selectButtonLockImage, !isOwned);
    if (selectButton) selectButton->SetInteractable(isOwned && !isSkinUnlockAnimationActive);
}

void SkinsView::UpdateBackground(bool isIronTubePage) {
    const SpriteLook& look = isIronTubePage ? specialBackground : normalBackground;
    // A look without a sprite leaves the background alone, while the tint below changes in either
    // case.
    if (backgroundImage && look.sprite) {
        backgroundImage->SetSprite(look.sprite);
        backgroundImage->SetColor(look.color);
    }
    const Color tint = isIronTubePage ? specialRisingSunColor : normalRisingSunColor;
    if (risingSunImage) risingSunImage->SetColor(tint);
    if (centerUIParticles) centerUIParticles->ChangeParticleSystemColor(tint);
}

// ---- the iron tube's day ----

Routine SkinsView::IronTubeTimer() {
    for (;;) {
        UpdateIronTubeTimer();
        // One second is the smallest unit the timer shows. The loop has no end of its own and
        // stops when the view is deactivated.
        co_await Seconds(1);
    }
}

void SkinsView::UpdateIronTubeTimer() {
    const DateTime now = Clock::Now();
    // The time left until the day changes: at 22:15:30 it is 1 hour, 44 minutes and 30 seconds.
    ironTubeTime = now.NextMidnight() - now;
    const CharacterController* roster = Roster();
    const bool isAvailable = roster && roster->IsIronTubeAvailable();
    if (watchAndTryTextContainer) watchAndTryTextContainer->SetActive(isAvailable);
    SetActive(watchAndTryTimerText, !isAvailable);
    if (!isAvailable && watchAndTryTimerText) {
        watchAndTryTimerText->SetText(FormatUtility::DoubleDigitTime(static_cast<int>(ironTubeTime.TotalHours()),
                                                                     ironTubeTime.Minutes(), ironTubeTime.Seconds()));
    }
    // Midnight may pass while the shop is open.
    if (watchAndTryButton && IsIronTubePage()) watchAndTryButton->SetInteractable(isAvailable && !isIronTubeRequested);
}

// ---- the buttons ----

void SkinsView::MoveIndex(int next) {
    const int pages = PageCount();
    if (pages == 0) return;
    // Wraps at both ends. Adding the page count before stepping back keeps the remainder from
    // going negative: with 7 pages, back from 0 is (0 + 7 - 1) % 7 = 6. A next of 0 counts as a
    // step back.
    selectedIndex = next > 0 ? (selectedIndex + 1) % pages : (selectedIndex + pages - 1) % pages;
    UpdateView();
    PlayClick();
}

void SkinsView::SelectSkin() {
    CharacterController* roster = Roster();
    if (!roster || IsIronTubePage() || !IsCurrentSkinUnlocked()) return;
    const int tube = tubeIndices[static_cast<size_t>(selectedIndex)];
    Vibrate(false);
    HCKeyStore::SetInt(CharacterController::SelectedSkinIndexKey, selectedIndex);
    if (playerCharacter) {
        roster->ChangeCharacterSkin(*playerCharacter, roster->PlayerSkins()[static_cast<size_t>(selectedIndex)].Initialize(tube, false),
                                    false);
    }
    // Copied so that the save after closing does not depend on what closing does to the view's
    // state.
    const int skin = selectedIndex;
    CloseButtonClicked();
    SaveController::SaveDefaultSkin(skin, tube);
    // An iron-tube run already set up has to be started again without the tube, now that an
    // ordinary skin is chosen.
    if (PlayerController::IsIronTube()) {
        if (PlayerController* player = PlayerController::Instance()) player->RestartGameWithIronTubeActive(false, false);
    }
}

void SkinsView::SelectIronTube() {
    if (!IsIronTubePage() || isIronTubeRequested) return;
    const CharacterController* roster = Roster();
    if (!roster || !roster->IsIronTubeAvailable()) return;
    // Without advertising there is nothing to watch: the tube is the player's at once.
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!SaveController::GetAdsEnabled()) return RideIronTube(true);
    if (!nimbo) return;
    // Set before the redraw, which then turns the button off, so a second video cannot be asked
    // for while the first is pending. RideIronTube clears it whatever the answer.
    isIronTubeRequested = true;
    UpdateView();
    // The answer comes later, so the callback tests this reference before using the view.
    Ref<SkinsView> self = this;
    nimbo->ShowRV().Done([self](bool rewarded) {
        if (self) self->RideIronTube(rewarded);
    });
}

void SkinsView::RideIronTube(bool rewarded) {
    isIronTubeRequested = false;
    CharacterController* roster = Roster();
    // Without a reward nothing is saved or used up; the redraw turns the button on again.
    if (!rewarded || !roster) return UpdateView();
    // selectedIndex stands for the tube's page here and not for a skin, so the rider wears the
    // default skin read when the shop opened.
    const int skin = defaultIndex;
    // Written back unchanged below: riding the iron tube does not replace the player's ordinary
    // tube.
    const int tube = SaveController::GetDefaultSkinTubeIndex();
    HCKeyStore::SetInt(CharacterController::SelectedSkinIndexKey, skin);
    if (playerCharacter) {
        roster->ChangeCharacterSkin(*playerCharacter, roster->PlayerSkins()[static_cast<size_t>(skin)].Initialize(0, true), true);
    }
    // The visit ends here too: what it bought is reported now.
    if (SendDeltaEvent::HasVisitShopEventsPending()) SendDeltaEvent::SendVisitShopEvents();
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
    SaveController::SaveDefaultSkin(skin, tube);
    // Reached only after a reward or without advertising, so an unfinished video does not use the
    // tube up.
    SaveController::SetIronTubeAsUsed();
    Vibrate(false);
    if (PlayerController* player = PlayerController::Instance()) player->RestartGameWithIronTubeActive(true, false);
}

void SkinsView::SetTubeIndex(int index) {
    CharacterController* roster = Roster();
    if (!roster || IsIronTubePage() || index < 0 || index >= static_cast<int>(tubeTextureContainers.size())) return;
    const PlayerSkin& skin = roster->PlayerSkins()[static_cast<size_t>(selectedIndex)];
    // The row may hold more buttons than this skin has tubes.
    if (index >= static_cast<int>(skin.TubeMaterials.size())) return;
    const int price = index < static_cast<int>(skin.TubePrices.size()) ? skin.TubePrices[static_cast<size_t>(index)] : 0;
    // Read before paying, because the records and the count-down both need the balance before the
    // purchase.
    const int before = Trophies();
    // Buys the tube first when it is locked, its skin is owned and the balance covers the price.
    // With 200 trophies and a price of 150, 50 are left and the text counts from 200 down to 50.
    // For an owned tube this block is skipped and the press only selects it.
    if (!IsCurrentSkinTubeUnlocked(index) && IsCurrentSkinUnlocked() && before >= price) {
        SaveController::SaveUnlockedSkin(selectedIndex, index);
        if (ScoreSource* score = ScoreSource::Current()) score->RemoveTotalTrophies(price);
        SendDeltaEvent::GameTransaction("trophies", price, fmt::format("skin_{}_tube_{}", selectedIndex, index), 1,
                                        "skin_tube", before, "shop");
        SendDeltaEvent::LogVisitShop("buy", paymentType, before, price,
                                     fmt::format("skin_{}_tube_{}", SkinName(selectedIndex), index), buttonSource,
                                     locationSource, "");
        CountTrophiesDown(before, Trophies());
    }
    tubeIndices[static_cast<size_t>(selectedIndex)] = index;
    // Comes after the count-down has started, whose flag keeps this redraw from writing the new
    // total at once.
    UpdateView();
    PlayClick();
}

void SkinsView::UnlockRandomSkin() {
    CharacterController* roster = Roster();
    const int before = Trophies();
    // The last check stops a second purchase while the first is still being shown.
    if (!roster || before < skinCost || isSkinUnlockAnimationActive) return;
    const int unlocked = roster->UnlockRandomSkin(false);
    if (unlocked < 0) {
        // Every skin is owned already: nothing was sold, so nothing is paid.
        Log::Warning("SkinsView: there is no locked skin left to unlock");
        return UpdateView();
    }
    // The page moves to the new skin now, although the animation first dresses the preview in
    // others; the redraw at its end shows this page.
    selectedIndex = unlocked;
    if (ScoreSource* score = ScoreSource::Current()) score->RemoveTotalTrophies(skinCost);
    SendDeltaEvent::GameTransaction("trophies", skinCost, fmt::format("skin_{}", unlocked), 1, "skin", before, "shop");
    SendDeltaEvent::LogVisitShop("buy", paymentType, before, skinCost, "skin_" + SkinName(unlocked), buttonSource,
                                 locationSource, "");
    CountTrophiesDown(before, Trophies());
    // The skin is owned and paid for by now, so the purchase does not depend on the animation
    // reaching its end.
    StartRoutine(UnlockAnimation(unlocked));
    PlayClick();
    if (unlockButtonPulsingAnimator) unlockButtonPulsingAnimator->StopPulsing();
}

void SkinsView::CloseButtonClicked() {
    // A visit without a purchase gets one "nothing" record at price 0, so that the send below
    // reports it too. Purchases have already logged their own.
    if (!SendDeltaEvent::HasVisitShopEventsPending()) {
        SendDeltaEvent::LogVisitShop("nothing", "nothing", Trophies(), 0, "nothing", buttonSource, locationSource, "");
    }
    SendDeltaEvent::SendVisitShopEvents();
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}

void SkinsView::PlayClick() const {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UIClick, 1);
}

// ---- the trophies' count-down ----

void SkinsView::CountTrophiesDown(int from, int to) {
    // A purchase made during a running count replaces it; two routines would write different
    // numbers into the same text.
    StopRoutine(countDown);
    isCountingDown = true;
    countDown = StartRoutine(TrophiesCountDown(from, to));
}

Routine SkinsView::TrophiesCountDown(int from, int to) {
    for (float t = 0; t < trophiesCountDownSeconds; t += Time::DeltaTime()) {
        // Linear in the time passed, with the fraction cut off: from 500 to 300, a quarter of a
        // second in, the text reads 450.
        const float shown = Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t / trophiesCountDownSeconds);
        if (trophiesText) trophiesText->SetText(std::to_string(static_cast<int>(shown)));
        co_await NextFrame();
    }
    // The loop ends without showing its end value, so the exact total is written here.
    if (trophiesText) trophiesText->SetText(std::to_string(to));
    isCountingDown = false;
}

// ---- the unlock animation ----

// As long as the intervals: random skins, each other than the one before (the first other than
// the unlocked skin), ending on the unlocked skin.
std::vector<int> SkinsView::UnlockSequence(int unlockedSkin) const {
    const int count = SkinCount();
    // Filled with the unlocked skin, and the loop leaves the last place alone. Its test i + 1 <
    // size() also holds up for an empty list, where size() - 1 would wrap to a huge number.
    std::vector<int> sequence(unlockAnimationIntervals.size(), unlockedSkin);
    int previous = unlockedSkin;
    for (size_t i = 0; i + 1 < sequence.size(); ++i) {
        int skin = Random::Range(0, count);
        // A repeat moves on to the next skin, wrapping at the end: with 5 skins, 4 after 4 becomes
        // 0. This takes at least two skins, which UnlockAnimation makes sure of before it asks for
        // a sequence.
        if (skin == previous) skin = (skin + 1) % count;
        sequence[i] = previous = skin;
    }
    return sequence;
}

Routine SkinsView::UnlockAnimation(int unlockedSkin) {
    CharacterController* roster = Roster();
    if (!roster || SkinCount() <= 1) {
        Log::Warning("Tried to play skin unlock animation, but there are too few player skins available!");
        co_return;
    }
    // Set along with the lock, because a redraw during the animation would otherwise turn the
    // shop's buttons on again.
    isSkinUnlockAnimationActive = true;
    SetSelectablesInteractable(false);
    const std::vector<int> sequence = UnlockSequence(unlockedSkin);
    Transform* racer = skinCharacter ? &skinCharacter->GetTransform() : nullptr;
    const Vector3 startScale = racer ? racer->LocalScale() : Vector3::One();
    for (size_t step = 0; step < sequence.size(); ++step) {
        if (skinCharacter) {
            roster->ChangeCharacterSkin(*skinCharacter, roster->PlayerSkins()[static_cast<size_t>(sequence[step])].Initialize(0, false),
                                        false);
        }
        // The sequence was made as long as the intervals, so one step number fits both.
        const float interval = unlockAnimationIntervals[step];
        const bool isLast = step + 1 == sequence.size();
        for (float t = 0; t < interval; t += Time::DeltaTime()) {
            if (isLast) {
                if (unlockParticles) unlockParticles->Emit(false);
                const float half = interval * 0.5f;
                // Rises from 0 to 1 and falls back: with an interval of 0.8 seconds, t = 0.2 gives
                // 0.5, t = 0.4 gives 1 and t = 0.6 gives 0.5 again.
                const float swell = t < half ? t / half : (interval - t) / half;
                if (racer) racer->SetLocalScale(Vector3::Lerp(startScale, startScale * unlockPulseScale, swell));
            }
            co_await NextFrame();
        }
        // The last frame seldom falls exactly on the end of the swell, so the starting size is put
        // back outright.
        if (racer) racer->SetLocalScale(startScale);
    }
    // The order matters: the next line turns the collected buttons on without regard to price or
    // ownership, and the final UpdateView turns off those that may not be pressed, for which the
    // flag must already be down.
    isSkinUnlockAnimationActive = false;
    SetSelectablesInteractable(true);
    Vibrate(true);
    if (ViewController* views = ViewController::Instance()) views->ShowPopupView(PopupViewState::SkinUnlock);
    UpdateView();
}

void SkinsView::SetSelectablesInteractable(bool interactable) {
    for (const Ref<Button>& button : selectables) {
        if (button) button->SetInteractable(interactable);
    }
}
