// screens/SkinsView.h — the skins shop: pages through the skin catalogue and one page for the iron
// tube ("{0}/{1}"), shows the live preview racer, sells a random locked skin for `skinCost`
// trophies with a ten-step unlock animation, sells each skin's tubes at their prices, equips the
// chosen skin and tube, and lets the player ride the iron tube once per calendar day after a
// rewarded advertisement. The page, the tube choices and the counters are rebuilt each time it
// opens; during the unlock animation every button of it is inert and the back key does nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/platform/DateTime.h"
#include "screens/LeaderBoardElement.h"
#include "screens/TubeTextureContainer.h"
#include "screens/ViewBehaviour.h"

#include <array>
#include <vector>

class Button;
class Camera;
class Character;
class GameObject;
class Image;
class PulsingButtonAnimator;
class RawImage;
class Text;
class UIParticleSystem;

class SkinsView : public ViewBehaviour {
public:
    Ref<Camera> skinUICamera;       // draws the preview; active while the shop is shown
    Ref<Character> skinCharacter;   // the preview racer
    Ref<Character> playerCharacter; // the player's racer in the scene
    Ref<RawImage> previewImage;     // shows what the preview camera draws
    Ref<Text> selectedIndexText;    // "{0}/{1}": page number and page count
    std::vector<Ref<ViewBehaviour>> disabledViews;  // hidden while the shop is shown
    Ref<Button> selectButton;       // equip
    Ref<Button> watchAndTryButton;  // watch an advertisement and ride the iron tube
    Ref<Button> unlockButton;       // buy a random skin
    Ref<Text> unlockPriceText;      // skinCost, on the unlock button
    Ref<Text> selectButtonText;     // shown for an owned skin
    Ref<Image> selectButtonLockImage;  // shown otherwise
    Ref<Text> ironTubeText;         // shown on the iron-tube page
    Ref<Text> watchAndTryTimerText; // the countdown to midnight while the iron tube is used up
    Ref<GameObject> watchAndTryTextContainer;  // the offer, while the iron tube is available
    Ref<Text> trophiesText;
    Ref<Image> backgroundImage;
    SpriteLook normalBackground, specialBackground;  // the special one on the iron-tube page
    Ref<Image> risingSunImage;      // the backdrop behind the racer, tinted as below
    Color normalRisingSunColor = Color::White(), specialRisingSunColor = Color::White();
    std::array<TubeTextureContainer, 3> tubeTextureContainers;
    Ref<UIParticleSystem> bottomUIParticles, centerUIParticles, unlockParticles;
    Ref<PulsingButtonAnimator> unlockButtonPulsingAnimator;
    float selectedTubeMaterialButtonSize = 0.8f;  // every tube button but the chosen owned one
    bool isIronTubeIncluded = true;
    int skinCost = 100;  // trophies for a random skin
    std::vector<float> unlockAnimationIntervals{0.2f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f, 0.4f, 0.4f, 0.5f};
    // Where the preview racer stands before the preview camera: height on a skin page and on
    // the iron-tube page, and depth, world units.
    float previewHeight = -0.5f;
    float ironTubePreviewHeight = -0.2f;
    float previewDepth = 10;
    float risingSunSpeed = 6;  // degrees per second the backdrop's rays turn

    // The page buttons: one page forward when next > 0, else back, wrapping round.
    void MoveIndex(int next);
    // Equips the current skin with its chosen tube and closes the shop (owned skins only).
    void SelectSkin();
    // Watch-and-try: the next race is ridden on the iron tube (once per calendar day).
    void SelectIronTube();
    // A tube button (0, 1, 2): buys the tube when it is not owned and affordable, and chooses it.
    void SetTubeIndex(int index);
    // The unlock button: a random locked skin for skinCost trophies.
    void UnlockRandomSkin();
    // Queues the "nothing" visit when nothing was bought, sends the visits and hides the popups.
    void CloseButtonClicked();
    bool IsCurrentSkinUnlocked() const;
    bool IsCurrentSkinTubeUnlocked(int tubeIndex) const;
    void UpdateView() override;
    // Hides the preview racer at once, then the shop as every view.
    void Disable(bool isInstant) override;

    int SelectedIndex() const { return selectedIndex; }
    int DefaultIndex() const { return defaultIndex; }
    const std::vector<int>& TubeIndices() const { return tubeIndices; }
    bool IsSkinUnlockAnimationActive() const { return isSkinUnlockAnimationActive; }
    bool IsIronTubePage() const;
    int PageCount() const;
    // The time left until the next local midnight, as the timer last read it.
    TimeSpan IronTubeTime() const { return ironTubeTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int SkinCount() const;
    int Trophies() const;
    bool IsAllSkinsUnlocked() const;
    // What the iron tube's advertisement gave: on true the next race is ridden on it.
    void RideIronTube(bool rewarded);
    void UpdateIronTubeTimer();
    void UpdateTubeButtons();
    void UpdateUnlockButton();
    void UpdateEquipButton();
    void UpdateBackground(bool isIronTubePage);
    void PlacePreview(bool isIronTubePage);
    void DressPreview(bool isIronTubePage);
    void SetSelectablesInteractable(bool interactable);
    void CountTrophiesDown(int from, int to);
    void PlayClick() const;
    Routine IronTubeTimer();
    Routine TrophiesCountDown(int from, int to);
    Routine UnlockAnimation(int unlockedSkin);
    std::vector<int> UnlockSequence(int unlockedSkin) const;

    int selectedIndex = 0;
    std::vector<int> tubeIndices;
    int defaultIndex = 0;
    TimeSpan ironTubeTime;
    std::vector<Ref<Button>> selectables;
    bool isSkinUnlockAnimationActive = false;
    bool isCountingDown = false;
    bool isIronTubeRequested = false;  // the advertisement for the iron tube is on its way
    RoutineHandle countDown;
};
