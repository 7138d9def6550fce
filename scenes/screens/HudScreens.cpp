// scenes/screens/HudScreens.cpp — the loading screen, the start menu, the race HUD (points, pause,
// the progress bar with the place) and the label over the player.
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldFollower.h"
#include "flow/GameStateAction.h"
#include "flow/PauseAction.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/LoadingView.h"
#include "screens/PlayerPositionView.h"
#include "screens/PopupAction.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/RaceProgressView.h"
#include "screens/RaceView.h"
#include "screens/SaveFailureNotice.h"
#include "screens/StartView.h"
#include "screens/ViewFader.h"
#include "screens/WidgetAnimator.h"

#include <cmath>

namespace {

// The clips below use sin(Pi * t), which is 0 at t = 0 and t = 1 and 1 halfway, so a widget ends
// at the size it started from.
constexpr float Pi = 3.14159265f;
// Measured from the corner, with negative y going down. The how-to-play button adds (0, -165) to
// it and lands at (110, -285), so moving this spot moves both buttons of the start menu's column.
constexpr Vector2 CornerButton{110, -120};  // the settings and pause buttons, top left
constexpr Vector2 CounterSpot{-210, -290};  // the points counter, top right under the bar
// Over everything, the services' cards included: the player must see that progress is not kept.
constexpr int SaveFailureSortOrder = 1100;

// Bars drawn in white on an icon button: two upright for pause, three across for the menu.
void Bars(RectTransform& button, int count, bool upright) {
    for (int i = 0; i < count; ++i) {
        // Centres the row on the button whatever the count: two upright bars sit at x = -15 and
        // 15, three flat ones at offsets -24, 0 and 24, which become y = 28, 4 and -20.
        const float offset = (i - (count - 1) * 0.5f) * (upright ? 30.0f : 24.0f);
        const Vector2 position = upright ? Vector2(offset, 4) : Vector2(0, 4 - offset);
        const Vector2 size = upright ? Vector2(18, 56) : Vector2(62, 13);
        // The bars take no raycasts, so a press on one reaches the button under it.
        ScreenKit::ImageAt("Bar", button, Anchor::Center, position, size, "white", Color::White())
            ->SetRaycastTarget(false);
    }
}

// A round button with an icon and its name underneath, opening a popup.
void PopupButton(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, std::string_view icon,
                 std::string labelKey, PopupViewState popup) {
    // `name` is used again for the icon and the label, so it is not moved from here; `labelKey`
    // has a single use and is.
    Button* button = ScreenKit::IconButton(name, parent, anchor, position, 190, Palette::Blue);
    RectTransform& rt = *RectTransform::Of(button->GetGameObject());
    ScreenKit::ImageAt(name + "Icon", rt, Anchor::Center, {0, 8}, {120, 120}, icon, Palette::Gold)
        ->SetRaycastTarget(false);
    // Hangs below the button's lower edge. The text is given as a key, not as words, so it follows
    // the language.
    ScreenKit::LocalizedAt(name + "Label", rt, Anchor::Bottom, {0, -40}, {260, 70}, std::move(labelKey),
                           TextStyle::OverScene(TypeSize::Small));
    auto* action = button->GetGameObject().AddComponent<PopupAction>();
    action->popupViewState = popup;
    // Holds a Ref and tests it on each press, so a press does nothing once the action is gone.
    button->OnClick().Add([action = Ref<PopupAction>(action)] {
        if (action) action->ShowPopupView();
    });
}

// The title over a soft glow.
void Title(RectTransform& parent, Vector2 position) {
    // Made before the texts so that it lies behind them, and at the same position as the title so
    // that it stays centred on it.
    ScreenKit::ImageAt("TitleGlow", parent, Anchor::Top, position, {1100, 520}, "glow", Color(1, 1, 1, 0.35f))
        ->SetRaycastTarget(false);
    TextStyle style = TextStyle::OverScene(TypeSize::Title).Colored(Palette::Gold);
    // Widens the outline on this copy of the style alone; the tagline below takes its own.
    style.outlineWidth = 14;
    ScreenKit::LocalizedAt("Title", parent, Anchor::Top, position, {1000, 220}, "GameTitle", style);
    ScreenKit::LocalizedAt("Tagline", parent, Anchor::Top, position + Vector2(0, -150), {900, 80}, "Tagline",
                           TextStyle::OverScene(TypeSize::Body));
}

// Swells the widget to 1.15 times its size at t = 0.5 and brings it back to 1 at the end.
void PopClip(WidgetAnimator& animator, RectTransform& rect) {
    animator.AddClip("Pop", 0.25f, [rt = Ref<RectTransform>(&rect)](float t) {
        const float s = 1 + 0.15f * std::sin(Pi * t);
        if (rt) rt->SetLocalScale(Vector3(s, s, 1));
    });
}

// The place grows green when it improves and shakes red when it worsens.
void PlaceClips(WidgetAnimator& animator, Text& place) {
    // Both clips copy this Ref and test it on each step, so a clip still running when the text
    // goes away does nothing.
    Ref<Text> text = &place;
    animator.AddClip("Increase", 0.5f, [text](float t) {
        if (!text) return;
        // Peaks at 1.45 times the size at t = 0.5, while the colour runs from green at the start
        // to white at the end.
        const float s = 1 + 0.45f * std::sin(Pi * t);
        text->GetRectTransform().SetLocalScale(Vector3(s, s, 1));
        text->SetColor(Color::Lerp(Palette::Green, Color::White(), t));
    });
    animator.AddClip("Decrease", 0.5f, [text](float t) {
        if (!text) return;
        // Dips to 0.85 at t = 0.5, the opposite of the growth in "Increase", so that the two read
        // differently even without the colour.
        const float s = 1 - 0.15f * std::sin(Pi * t);
        text->GetRectTransform().SetLocalScale(Vector3(s, s, 1));
        // Two full swings that die away: the factor (1 - t) shrinks them from 10 degrees to none,
        // so the first peak, at t = 0.125, is 8.75 degrees and the text ends upright.
        text->GetRectTransform().SetLocalRotation(10 * std::sin(4 * Pi * t) * (1 - t));
        text->SetColor(Color::Lerp(Palette::Red, Color::White(), t));
    });
}

}  // namespace

namespace ScreenBuilders {

// Builds from back to front: sky, water, title, then text and bar. The view needs only the bar's
// fill, which Bar returns; the rest is decoration that it does not hold.
LoadingView* Loading(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("LoadingView", canvas);
    ScreenKit::AddImage(*ScreenKit::Fill("Sky", *root), "white", Palette::Sky);
    ScreenKit::AddImage(*ScreenKit::Fill("Water", *root, {0, 0}, {0, 1240}), "white", Palette::DeepSky);
    Title(*root, {0, -640});
    ScreenKit::LocalizedAt("LoadingText", *root, Anchor::Bottom, {0, 560}, {800, 90}, "Loading",
                           TextStyle::OverScene(TypeSize::Body));
    auto* view = root->GetGameObject().AddComponent<LoadingView>();
    view->progressFill = ScreenKit::Bar("LoadingBar", *root, Anchor::Bottom, {0, 440}, {720, 72}, Palette::Shade,
                                        Palette::Gold);
    return view;
}

StartView* Start(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("StartView", canvas);
    Title(*root, {0, -620});
    auto* view = root->GetGameObject().AddComponent<StartView>();
    // The view is handed the number's text inside the pill, which is what it has to rewrite.
    view->totalPointsText = ScreenKit::CounterPill("TotalPoints", *root, Anchor::TopRight, CounterSpot, "coin",
                                                   Palette::Gold);

    // Wired by hand instead of through PopupButton because it has bars for an icon and no label,
    // and is smaller, 130 against 190.
    Button* settings = ScreenKit::IconButton("SettingsButton", *root, Anchor::TopLeft, CornerButton, 130, Palette::Blue);
    Bars(*RectTransform::Of(settings->GetGameObject()), 3, false);
    auto* settingsAction = settings->GetGameObject().AddComponent<PopupAction>();
    settingsAction->popupViewState = PopupViewState::Settings;
    settings->OnClick().Add([action = Ref<PopupAction>(settingsAction)] {
        if (action) action->ShowPopupView();
    });
    // How to play: a round "?" under the menu button.
    Button* help = ScreenKit::IconButton("HowToPlayButton", *root, Anchor::TopLeft, CornerButton + Vector2(0, -165), 130,
                                         Palette::Blue);
    ScreenKit::TextAt("HowToPlayButtonMark", *RectTransform::Of(help->GetGameObject()), Anchor::Center, {0, 6}, {90, 90}, "?",
                      TextStyle::OverScene(84));
    // Which popup opens is data on the action, so the buttons for settings, help, skins and tasks
    // share one component type and differ only in this value.
    auto* helpAction = help->GetGameObject().AddComponent<PopupAction>();
    helpAction->popupViewState = PopupViewState::StaticTutorial;
    OnClick(*help, helpAction, &PopupAction::ShowPopupView);
    // Skins and tasks mirror each other, 170 in from the left and right edges at the same height.
    PopupButton(*root, "SkinsButton", Anchor::Left, {170, -40}, "star", "Skins", PopupViewState::Skins);
    PopupButton(*root, "TasksButton", Anchor::Right, {-170, -40}, "trophy", "Tasks", PopupViewState::Tasks);

    Button* race = ScreenKit::MakeButton("RaceButton", *root, Anchor::Bottom, {0, 330}, {660, 230}, Palette::Green,
                                         "Race", 110);
    // The target state sits on the component, and the press only calls SwitchGameState, so the
    // view itself knows nothing of the race.
    auto* action = race->GetGameObject().AddComponent<GameStateAction>();
    action->gameState = GameState::Race;
    race->GetGameObject().AddComponent<PulsingButtonAnimator>()->pulseOnAwake = true;
    race->OnClick().Add([action = Ref<GameStateAction>(action)] {
        if (action) action->SwitchGameState();
    });
    return view;
}

RaceView* Race(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("RaceView", canvas);
    auto* view = root->GetGameObject().AddComponent<RaceView>();
    Button* pause = ScreenKit::IconButton("PauseButton", *root, Anchor::TopLeft, CornerButton, 130, Palette::Blue);
    Bars(*RectTransform::Of(pause->GetGameObject()), 2, true);
    // The PauseAction is looked up at each press, not when the screen is built, so this screen may
    // be made before one exists. With none in the scene the press does nothing.
    pause->OnClick().Add([] {
        if (PauseAction* action = Object::FindFirstObjectByType<PauseAction>()) action->TogglePause();
    });
    Text* points = ScreenKit::CounterPill("RacePoints", *root, Anchor::TopRight, CounterSpot, "coin", Palette::Gold);
    view->pointsText = points;
    // The text's parent is the pill. The pop goes there so that the whole counter swells, not the
    // number alone.
    RectTransform* pill = points->GetRectTransform().ParentRect();
    auto* animator = pill->GetGameObject().AddComponent<WidgetAnimator>();
    PopClip(*animator, *pill);
    // The view gets both text and animator, so it can change the number and play "Pop" together.
    view->pointsAnimator = animator;
    return view;
}

RaceProgressView* RaceProgress(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("RaceProgressView", canvas);
    auto* view = root->GetGameObject().AddComponent<RaceProgressView>();
    view->progressFill = ScreenKit::Bar("ProgressBar", *root, Anchor::Top, {20, -120}, {600, 60}, Palette::Shade,
                                        Palette::Aqua);
    // Bar returns the fill, and the fill's parent is the bar's full length. Markers are children
    // of that, not of the fill, so their positions are measured along the whole bar and do not
    // move or stretch with the fill.
    RectTransform* track = view->progressFill->GetRectTransform().ParentRect();
    // Seven markers are made up front and left inactive, so an opponent without a marker switched
    // on shows nothing. More than seven opponents would need a higher count here.
    for (int i = 0; i < 7; ++i) {
        Image* marker = ScreenKit::ImageAt("OpponentMarker", *track, Anchor::Left, {}, {44, 44}, "circle",
                                           Color::White());
        marker->SetRaycastTarget(false);
        // A child of the marker and of the same size, so the ring moves and hides with it.
        ScreenKit::ImageAt("OpponentMarkerRing", marker->GetRectTransform(), Anchor::Center, {}, {44, 44}, "ring",
                           Palette::Ink)
            ->SetRaycastTarget(false);
        marker->GetGameObject().SetActive(false);
        view->opponentMarkers.push_back(&marker->GetRectTransform());
    }
    // Made after the opponents' markers so that it is drawn over them where they meet, and larger,
    // 70 against 44, so that it stands out in a crowd.
    Image* player = ScreenKit::ImageAt("PlayerMarker", *track, Anchor::Left, {}, {70, 70}, "circle", Palette::Gold);
    player->SetRaycastTarget(false);
    ScreenKit::ImageAt("PlayerMarkerRing", player->GetRectTransform(), Anchor::Center, {}, {70, 70}, "ring",
                       Palette::Ink)
        ->SetRaycastTarget(false);
    view->playerMarker = &player->GetRectTransform();

    // The bar is 600 wide about x = 20, from -280 to 320. The level badge at -290 and the finish
    // badge at 330 therefore cover its two ends; changing the bar's width or place means moving
    // both.
    Image* badge = ScreenKit::ImageAt("LevelBadge", *root, Anchor::Top, {-290, -120}, {150, 150}, "circle",
                                      Palette::Gold);
    view->trackNumber = ScreenKit::TextAt("TrackNumber", badge->GetRectTransform(), Anchor::Center, {0, 6},
                                          {110, 90}, "1", TextStyle::OnPanel(64));
    Image* finish = ScreenKit::ImageAt("FinishBadge", *root, Anchor::Top, {330, -120}, {130, 130}, "circle",
                                       Palette::Panel);
    ScreenKit::ImageAt("FinishIcon", finish->GetRectTransform(), Anchor::Center, {0, 4}, {90, 90}, "crown",
                       Palette::DeepGold);

    // Starts empty, so no place is shown until the view writes one.
    view->positionText = ScreenKit::TextAt("PositionText", *root, Anchor::TopLeft, {200, -300}, {320, 170}, "",
                                           TextStyle::OverScene(130));
    // On the text's own object, since the clips scale, turn and colour that text and leave the bar
    // alone.
    auto* animator = view->positionText->GetGameObject().AddComponent<WidgetAnimator>();
    PlaceClips(*animator, *view->positionText);
    view->positionAnimator = animator;
    return view;
}

PlayerPositionView* PlayerLabel(RectTransform& canvas) {
    RectTransform* root = ScreenKit::Place("PlayerLabel", canvas, Vector2::Zero(), {}, {360, 140});
    // This group covers the whole label. The popup below has one of its own, so the label's fading
    // and the points' fading do not overwrite each other's alpha.
    root->GetGameObject().AddComponent<CanvasGroup>();
    root->GetGameObject().AddComponent<ViewFader>();
    auto* view = root->GetGameObject().AddComponent<PlayerPositionView>();
    // The points pop up to 160 units above the racer at up to 1.3 times their size: all of that
    // stays on screen when the racer rides by an edge.
    root->GetGameObject().AddComponent<WorldFollower>()->KeepInside({240, 80}, {240, 260});
    // A child of its own because the follower places the root on screen; the "Show" clip can then
    // move the popup relative to the racer without the two contending for one position.
    RectTransform* popup = ScreenKit::Fill("EarnedPoints", *root);
    auto* group = popup->GetGameObject().AddComponent<CanvasGroup>();
    // Hidden until "Show" runs, whose first step sets the alpha to 1.
    group->SetAlpha(0);
    view->earnedPointsText = ScreenKit::AddText(*popup, "", TextStyle::OverScene(96).Colored(Palette::Gold));
    auto* animator = root->GetGameObject().AddComponent<WidgetAnimator>();
    animator->AddClip("Show", 0.9f, [rt = Ref<RectTransform>(popup), group = Ref<CanvasGroup>(group)](float t) {
        if (!rt || !group) return;
        // Grows from 0.5 to 1.3 by t = 0.15 and settles to 1 by t = 0.3. Past that the last
        // argument goes above 1, about 5.7 at the end, so this relies on Lerp holding its end
        // value.
        const float s = t < 0.15f ? Mathf::Lerp(0.5f, 1.3f, t / 0.15f) : Mathf::Lerp(1.3f, 1, (t - 0.15f) / 0.15f);
        rt->SetLocalScale(Vector3(s, s, 1));
        // Rises steadily by 160 in all, 48 of it by the time the size settles. The margins given
        // to KeepInside above count on this height and on the 1.3 peak, so change them together.
        rt->SetAnchoredPosition(Vector2(0, 160 * t));
        // Fully opaque up to t = 0.65, then fading evenly: 0.5 at t = 0.825 and 0 at t = 1, so the
        // popup ends hidden as it began.
        group->SetAlpha(t < 0.65f ? 1 : Mathf::InverseLerp(1, 0.65f, t));
    });
    view->earnedPointsAnimator = animator;
    return view;
}

// Takes no canvas, unlike the other builders, and makes its own: the notice needs a sort order
// above everything else, whichever screen is open.
SaveFailureNotice* SaveFailure() {
    Canvas* canvas = Canvas::Create("SaveFailureNotice");
    canvas->SetSortOrder(SaveFailureSortOrder);
    RectTransform* holder = &canvas->Rect();
    // The holder spans the canvas, so it must let presses through to the screens below, also while
    // the notice is showing.
    holder->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // Sits on the holder, which stays active, and not on the panel, which is switched off below;
    // the component can therefore bring the panel back.
    auto* notice = holder->GetGameObject().AddComponent<SaveFailureNotice>();
    RectTransform* pill = ScreenKit::Place("Panel", *holder, Anchor::Bottom, {0, 130}, {1000, 140});
    ScreenKit::AddImage(*pill, "pill", Palette::Red)->SetRaycastTarget(false);
    ScreenKit::ImageAt("Icon", *pill, Anchor::Left, {70, 2}, {84, 84}, "cross", Color::White())->SetRaycastTarget(false);
    // Starts 130 in from the left to clear the icon, which is centred at 70 and 84 wide and so
    // reaches 112.
    RectTransform* text = ScreenKit::Fill("Text", *pill, {130, 8}, {40, 8});
    notice->label = ScreenKit::AddText(*text, "", TextStyle::OverScene(TypeSize::Small));
    notice->panel = &pill->GetGameObject();
    // Switched off last, once everything in it is built and handed to the notice.
    pill->GetGameObject().SetActive(false);
    return notice;
}

}  // namespace ScreenBuilders
