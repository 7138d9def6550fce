// scenes/screens/TutorialScreens.cpp — the tutorial's screens: the steering hint (a hand sweeping
// across the lower screen, its line and the keys), the tip banner, the upgrade pointer (the
// start menu dimmed but for the tutorial's own card, a hand bouncing toward it) and the
// how-to-play popup with the controls and the slide's three rules.
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/UpgradeAction.h"
#include "scenes/screens/ScreenKit.h"
#include "scenes/screens/UpgradeCardLook.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/StaticTutorialView.h"
#include "screens/TipTutorialView.h"
#include "screens/TutorialController.h"
#include "screens/TutorialSettings.h"
#include "screens/TutorialView.h"
#include "screens/UpgradeTutorialLocalizationText.h"
#include "screens/UpgradeTutorialView.h"
#include "screens/WidgetLoop.h"

#include <cmath>

namespace {

// Half a turn in radians, for the sine curves that move the two hands.
constexpr float Pi = 3.14159265f;
// The fingertip of the "hand" sprite, from the sprite's centre, as a share of its size.
constexpr Vector2 FingertipShare{(52 - 64) / 128.0f, (121 - 64) / 128.0f};

// The view's widgets neither take nor block a press: steering goes on under them.
void PassPressesThrough(RectTransform& root) { root.GetGameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }

// An image that ignores presses, for pictures that are decoration: a press on one goes to whatever
// lies beneath. It returns the image so that the caller can turn it, animate it or hang others
// from it.
Image* Picture(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size, std::string_view sprite,
               const Color& color) {
    Image* image = ScreenKit::ImageAt(std::move(name), parent, anchor, position, size, sprite, color);
    image->SetRaycastTarget(false);
    return image;
}

// A key of the keyboard: a white cap with an arrow on it (pointing left or right) or a letter.
RectTransform* Keycap(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, float size) {
    // The cap is a plain picture without a Button, so the drawn keys show the controls and cannot
    // be pressed.
    RectTransform* cap = ScreenKit::Place(std::move(name), parent, anchor, position, {size, size});
    ScreenKit::AddImage(*cap, "button", Palette::Panel)->SetRaycastTarget(false);
    return cap;
}

// Sizes follow the cap, so one function serves the hint's keys of 96 and the popup's of 84. At 96
// the arrow is 57.6 across and sits 3.84 above the centre.
void ArrowKey(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, float size, bool isLeft) {
    RectTransform* cap = Keycap(std::move(name), parent, anchor, position, size);
    Image* arrow = Picture("Arrow", *cap, Anchor::Center, {0, size * 0.04f}, {size * 0.6f, size * 0.6f}, "arrow", Palette::Ink);
    // The sprite points right as drawn, so half a turn makes the left key.
    if (isLeft) arrow->GetRectTransform().SetLocalRotation(180);
}

// The same cap as ArrowKey's with a letter on it, scaled from the cap's size in the same way.
void LetterKey(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, float size, const char* letter) {
    RectTransform* cap = Keycap(std::move(name), parent, anchor, position, size);
    ScreenKit::TextAt("Letter", *cap, Anchor::Center, {0, size * 0.05f}, {size * 0.7f, size * 0.7f}, letter,
                      TextStyle::OnPanel(size * 0.55f));
}

// The four keys that steer, in a row about `centre`: left and right arrows, "or", A and D.
void SteeringKeys(RectTransform& parent, Vector2 anchor, Vector2 centre, float size) {
    // Centres within each pair lie one step apart. At size 96 the step is 107.52, which leaves
    // about 11.5 between caps. The offsets of 0.9 and 1.9 steps put the pairs about 97 and 204
    // from the centre, with the word between them.
    const float step = size * 1.12f;
    ArrowKey("LeftKey", parent, anchor, centre + Vector2(-1.9f * step, 0), size, true);
    ArrowKey("RightKey", parent, anchor, centre + Vector2(-0.9f * step, 0), size, false);
    ScreenKit::LocalizedAt("KeysOr", parent, anchor, centre, {size * 1.1f, size}, "Or", TextStyle::OverScene(size * 0.55f));
    LetterKey("AKey", parent, anchor, centre + Vector2(0.9f * step, 0), size, "A");
    LetterKey("DKey", parent, anchor, centre + Vector2(1.9f * step, 0), size, "D");
}

// The hand sweeps from side to side along a track, a ripple under its fingertip.
void SweepingHand(RectTransform& root) {
    // The track's height above the bottom of the view. This and the reach are constexpr, so the
    // clip below can use them without capturing them; handSize is not, and is captured.
    constexpr float trackY = 690;
    // The farthest the fingertip goes to either side. The track's length and the chevrons' places
    // derive from it: 330 gives a track of 780 and chevrons at 440 on each side.
    constexpr float reach = 330;
    const Vector2 handSize{230, 230};
    Picture("SweepTrack", root, Anchor::Bottom, {0, trackY}, {reach * 2 + 120, 24}, "pill", Palette::Shade);
    for (float side : {-1.0f, 1.0f}) {
        Image* chevron = Picture(side < 0 ? "SweepLeft" : "SweepRight", root, Anchor::Bottom,
                                 {side * (reach + 110), trackY}, {96, 96}, "chevron", Color::White());
        // The chevron points up as drawn. On the right, side 1 turns it by -90 to point right; on
        // the left, side -1 turns it by 90 to point left.
        chevron->GetRectTransform().SetLocalRotation(-90 * side);
    }
    // Created before the hand, so that it lies under the fingertip.
    Image* ripple = Picture("SweepRipple", root, Anchor::Bottom, {0, trackY}, {120, 120}, "ring", Color::White());
    // The position is left at zero because the clip sets it.
    Image* hand = Picture("SweepHand", root, Anchor::Bottom, {}, handSize, "hand", Color::White());
    auto* loop = hand->GetGameObject().AddComponent<WidgetLoop>();
    loop->period = 2.4f;
    // The clip holds handles and tests both, so it does nothing once either widget is gone. It
    // works out everything from the phase and keeps no state between calls.
    loop->clip = [hand = Ref<RectTransform>(&hand->GetRectTransform()), ripple = Ref<Image>(ripple), handSize](float phase) {
        if (!hand || !ripple) return;
        // One full swing per period: centre at phase 0, far right at 0.25, centre at 0.5, far left
        // at 0.75. The sine slows the hand toward each turn.
        const float x = reach * std::sin(2 * Pi * phase);
        // Places the sprite's centre so that the fingertip, not the centre, rides the track. With
        // a size of 230 the fingertip is 21.6 left of the centre and 102.4 above it, so the centre
        // goes to x + 21.6 and 690 - 102.4 + 6 = 593.6. The tip then rests 6 above the middle of
        // the track.
        hand->SetAnchoredPosition(Vector2(x - FingertipShare.x * handSize.x, trackY - FingertipShare.y * handSize.y + 6));
        // The ripple grows and fades twice a sweep, once at each turn.
        const float beat = std::fmod(phase * 2 + 0.75f, 1.0f);
        RectTransform& rt = ripple->GetRectTransform();
        rt.SetAnchoredPosition(Vector2(x, trackY));
        // From 0.6 to 1.4 of the ring's 120, that is from 72 to 168 across. At the right turn,
        // phase 0.25, the beat is 0.25 and the scale 0.8.
        rt.SetLocalScale(Vector3(0.6f + 0.8f * beat, 0.6f + 0.8f * beat, 1));
        // Fades to nothing as the beat nears 1, which hides the jump back to the small ring when
        // the beat starts over.
        ripple->SetColor(Color::White().WithAlpha(0.8f * (1 - beat)));
    };
}

// The tutorial's copy of the upgrade's card, over the real one: its title, symbol and price.
Button* TutorialCard(RectTransform& root, int index, UpgradeTutorialView& view) {
    using namespace UpgradeCardLook;
    // The index must name one of the faces: it picks the title and symbol here and the place
    // below.
    const Face& face = faces[static_cast<size_t>(index)];
    // Created before the card, so that it shines out from behind it; 2.4 times the card is 720 by
    // 696.
    Picture("UpgradeTutorialGlow", root, Anchor::Bottom, CardPosition(index), cardSize * 2.4f, "glow", Palette::Gold);
    // Uses the same position and size as the start menu's own card, so it covers that card. Index
    // 0 is centred at -330, index 1 at 0 and index 2 at 330, each 600 above the bottom.
    RectTransform* card = ScreenKit::Place("UpgradeTutorialButton", root, Anchor::Bottom, CardPosition(index), cardSize);
    // Unlike the pictures on it, the card's face is not taken out of the press test, since the
    // button needs something to be pressed on.
    ScreenKit::AddImage(*card, "button", Palette::Blue);
    auto* button = card->GetGameObject().AddComponent<Button>();
    card->GetGameObject().AddComponent<PulsingButtonAnimator>()->pulseOnAwake = true;
    ScreenKit::LocalizedAt("Title", *card, Anchor::Top, {0, -46}, {260, 62}, face.titleKey, TextStyle::OverScene(TypeSize::Small));
    Picture("Symbol", *card, Anchor::Center, {0, 8}, {110, 110}, face.symbol, Color::White());
    RectTransform* pill = ScreenKit::Place("Price", *card, Anchor::Bottom, {0, 48}, {230, 72});
    ScreenKit::AddImage(*pill, "pill", Palette::Shade)->SetRaycastTarget(false);
    Picture("Coin", *pill, Anchor::Left, {38, 2}, {62, 62}, "coin", Palette::Gold);
    // Left empty here and handed to the view, which needs it to show a price.
    view.upgradePriceText = ScreenKit::TextAt("UpgradeTutorialPrice", *pill, Anchor::Right, {-84, 0}, {130, 60}, "",
                                              TextStyle::OverScene(44).Aligned(HorizontalAlignment::Right));
    return button;
}

// A hand above the card pointing down at it, bouncing toward it.
void BouncingHand(RectTransform& root, int index) {
    using namespace UpgradeCardLook;
    const Vector2 handSize{200, 200};
    // Where the finger touches down: 10 above the card's top edge. For index 1 that is (0, 600 +
    // 145 + 10) = (0, 755).
    const Vector2 tip = CardPosition(index) + Vector2(0, cardSize.y * 0.5f + 10);
    Image* hand = Picture("UpgradeTutorialHand", root, Anchor::Bottom, {}, handSize, "hand", Color::White());
    RectTransform& rt = hand->GetRectTransform();
    rt.SetLocalRotation(180);  // finger down
    auto* loop = hand->GetGameObject().AddComponent<WidgetLoop>();
    loop->period = 0.9f;
    // The tip and the size are captured by value because they are locals of this function, while
    // the clip runs after it has returned.
    loop->clip = [hand = Ref<RectTransform>(&rt), tip, handSize](float phase) {
        if (!hand) return;
        // The absolute value makes one bounce per period: the lift is 0 at phase 0, 60 at 0.5 and
        // 0 again at 1. The hand slows at the top and turns sharply at the card, like a tap.
        const float lift = 60 * std::fabs(std::sin(Pi * phase));
        // The offsets are added here, though SweepingHand subtracts them, because half a turn
        // reverses where the fingertip lies from the centre. With a size of 200 the centre goes
        // 18.75 left of the tip and 89 above it, plus the lift.
        hand->SetAnchoredPosition(tip + Vector2(FingertipShare.x * handSize.x, FingertipShare.y * handSize.y + lift));
    };
}

// What the tutorial says: its title, and what upgrades give.
void UpgradeMessage(RectTransform& root) {
    // Spans 1070 to 1490 above the bottom. The bouncing hand reaches about 1004 at its highest, so
    // it stays below the panel; raise the panel if the hand or its lift grows.
    RectTransform* panel = ScreenKit::Place("UpgradeTutorialPanel", root, Anchor::Bottom, {0, 1280}, {900, 420});
    ScreenKit::AddImage(*panel, "panel", Palette::Panel);
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -95}, {800, 110}, "UpgradeTutorialTitle",
                           TextStyle::OnPanel(TypeSize::Heading * 0.8f));
    ScreenKit::LocalizedAt("Hint", *panel, Anchor::Top, {0, -185}, {800, 70}, "UpgradeTutorialHint",
                           TextStyle::OnPanel(TypeSize::Small * 1.1f));
    Text* gives = ScreenKit::TextAt("Gives", *panel, Anchor::Bottom, {0, 110}, {760, 160}, "",
                                    TextStyle::OnPanel(TypeSize::Small).Colored(Palette::DeepSky));
    gives->SetLineSpacing(0.95f);
    gives->GetGameObject().AddComponent<UpgradeTutorialLocalizationText>();
}

// A row of the how-to-play popup: a picture at the left, its line beside it.
RectTransform* HelpRow(std::string name, RectTransform& panel, float y, std::string key) {
    // The row is returned so that the caller can put its picture in. The text takes 235 to 835 of
    // the row's 840, which leaves the first 235 for the picture.
    RectTransform* row = ScreenKit::Place(std::move(name), panel, Anchor::Top, {0, y}, {840, 130});
    ScreenKit::LocalizedAt("Text", *row, Anchor::Right, {-305, 0}, {600, 124}, std::move(key),
                           TextStyle::OnPanel(46).Aligned(HorizontalAlignment::Left));
    return row;
}

// A tinted band as wide as the rows, with the section's name on it. The height y is the band's
// centre, measured from the panel's top.
void HelpHeading(RectTransform& panel, std::string name, float y, std::string key) {
    RectTransform* band = ScreenKit::Place(std::move(name), panel, Anchor::Top, {0, y}, {840, 84});
    ScreenKit::AddImage(*band, "pill", Palette::PanelTint)->SetRaycastTarget(false);
    ScreenKit::LocalizedAt("Text", *band, Anchor::Center, {0, 2}, {800, 70}, std::move(key),
                           TextStyle::OnPanel(TypeSize::Small).Colored(Palette::DeepSky));
}

// The upper half of the popup. Its rows are 130 high at steps of 140, which leaves 10 between
// them; a further row here would run into the rules' heading at -800.
void HelpControls(RectTransform& panel) {
    HelpHeading(panel, "ControlsHeading", -245, "HowToPlayControls");
    Picture("Icon", *HelpRow("TouchRow", panel, -370, "HowToPlayTouch"), Anchor::Left, {100, 0}, {120, 120}, "hand",
            Palette::Sky);
    RectTransform* keys = HelpRow("KeysRow", panel, -510, "HowToPlayKeys");
    // Two caps of 84 centred at 50 and 150 end at 192, short of the row's text at 235.
    ArrowKey("LeftKey", *keys, Anchor::Left, {50, 0}, 84, true);
    ArrowKey("RightKey", *keys, Anchor::Left, {150, 0}, 84, false);
    Picture("Icon", *HelpRow("GamepadRow", panel, -650, "HowToPlayGamepad"), Anchor::Left, {100, 0}, {130, 130}, "gamepad",
            Palette::Ink);
}

// The lower half, spaced like the controls. The last row ends at -1270, and the button below it
// begins at -1325 on the panel of 1520.
void HelpRules(RectTransform& panel) {
    HelpHeading(panel, "RulesHeading", -800, "HowToPlayRules");
    Picture("Icon", *HelpRow("RampsRow", panel, -925, "HowToPlayRamps"), Anchor::Left, {100, 0}, {130, 130}, "ramp",
            Palette::Orange);
    // A booster pad as on the slide: gold chevrons on an aqua pad.
    RectTransform* boosters = HelpRow("BoostersRow", panel, -1065, "HowToPlayBoosters");
    Image* pad = Picture("Icon", *boosters, Anchor::Left, {100, 0}, {110, 124}, "rounded", Palette::Aqua);
    // The chevrons stay unturned and so point up, one 40 above the other.
    for (float y : {22.0f, -18.0f}) {
        Picture("Chevron", pad->GetRectTransform(), Anchor::Center, {0, y}, {84, 84}, "chevron", Palette::Gold);
    }
    Picture("Icon", *HelpRow("BumpsRow", panel, -1205, "HowToPlayBumps"), Anchor::Left, {100, 0}, {130, 130}, "bump",
            Palette::Red);
}

}  // namespace

namespace ScreenBuilders {

// Builds the steering hint in three bands measured from the bottom: the line at 1020, the keys at
// 890 and the sweep at 690. Moving one means checking the others, since the keys end just 17 below
// the line's box.
TutorialView* MovementTutorial(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("MovementTutorialView", canvas);
    // Needs the CanvasGroup to be on the root already, so it has to come after ViewRoot.
    PassPressesThrough(*root);
    auto* view = root->GetGameObject().AddComponent<TutorialView>();
    ScreenKit::LocalizedAt("SteerHintText", *root, Anchor::Bottom, {0, 1020}, {940, 130}, "SteerHint",
                           TextStyle::OverScene(TypeSize::Heading * 0.85f));
    SweepingHand(*root);
    SteeringKeys(*root, Anchor::Bottom, {0, 890}, 96);
    return view;
}

// Builds the banner with its text empty and hands the text to the view, so that one banner can
// serve different tips. Presses pass through it as they do through the steering hint.
TipTutorialView* TipTutorial(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("TipTutorialView", canvas);
    PassPressesThrough(*root);
    auto* view = root->GetGameObject().AddComponent<TipTutorialView>();
    RectTransform* banner = ScreenKit::Place("TipBanner", *root, Anchor::Top, {0, -500}, {960, 180});
    ScreenKit::AddImage(*banner, "rounded", Palette::Panel.WithAlpha(0.94f))->SetRaycastTarget(false);
    Image* badge = Picture("TipBadge", *banner, Anchor::Left, {96, 0}, {130, 130}, "circle", Palette::Gold);
    Picture("TipIcon", badge->GetRectTransform(), Anchor::Center, {0, 2}, {86, 86}, "star", Color::White());
    // The box covers 210 to 930 of the banner's 960, clear of the badge, which ends at 161. A
    // longer tip has to fit 720 by 150.
    view->tipText = ScreenKit::TextAt("TipText", *banner, Anchor::Right, {-390, 0}, {720, 150}, "",
                                      TextStyle::OnPanel(TypeSize::Small * 1.15f).Aligned(HorizontalAlignment::Left));
    return view;
}

UpgradeTutorialView* UpgradeTutorial(RectTransform& canvas) {
    // When the settings can't be loaded, the default values stand in and the screen is still
    // built.
    const TutorialSettings settings = TutorialSettings::Load().value_or(TutorialSettings{});
    // One index serves the card, the purchase and the hand, so what is shown, pointed at and
    // bought stay the same upgrade.
    const int index = settings.upgradeTutorialUpgradeIndex;
    RectTransform* root = ScreenKit::ViewRoot("UpgradeTutorialView", canvas);
    auto* view = root->GetGameObject().AddComponent<UpgradeTutorialView>();
    // The dimmed start menu takes every press but the card's: this purchase comes first.
    ScreenKit::AddImage(*ScreenKit::Fill("Backdrop", *root), "white", Palette::Dim);
    // The order from here on is the order of layers: the message and the card go over the
    // backdrop, and the hand comes last so that it lies over the card.
    UpgradeMessage(*root);
    Button* button = TutorialCard(*root, index, *view);
    auto* action = button->GetGameObject().AddComponent<UpgradeAction>();
    // Marks this action as the tutorial's; the start menu's own cards leave the flag as it is.
    action->isUpgradeTutorial = true;
    // The index is copied into the handler, and the action is tested before use, so a press after
    // it is gone buys nothing.
    button->OnClick().Add([action = Ref<UpgradeAction>(action), index] {
        if (action) action->PurchaseUpgrade(index);
    });
    BouncingHand(*root, index);
    return view;
}

// Builds the how-to-play popup on a panel of 940 by 1520. Both sections place their rows from the
// panel's top and the button is placed from its bottom, so a shorter panel would push them into
// each other.
StaticTutorialView* StaticTutorial(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("StaticTutorialPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {940, 1520});
    auto* view = root->GetGameObject().AddComponent<StaticTutorialView>();
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -125}, {700, 150}, "HowToPlayTitle",
                           TextStyle::OnPanel(TypeSize::Heading));
    HelpControls(*panel);
    HelpRules(*panel);
    Button* done = ScreenKit::MakeButton("HowToPlayOkButton", *panel, Anchor::Bottom, {0, 120}, {460, 150}, Palette::Green,
                                         "GotIt", 70);
    Button* close = ScreenBuilders::CloseButton(*panel, "StaticTutorialCloseButton");
    // Both buttons call the same Close on the view, so there is one way out of the popup whichever
    // is pressed.
    for (Button* button : {done, close}) OnClick(*button, view, &StaticTutorialView::Close);
    return view;
}

}  // namespace ScreenBuilders
