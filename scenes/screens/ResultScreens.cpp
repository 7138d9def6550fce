// scenes/screens/ResultScreens.cpp — the results (outcome, finishing order, tip, confetti) and the
// double-points popup (points on offer, the total, the two choices, coins flying home).
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "flow/GameStateAction.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/CollectPointsAction.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/ScoreDoubleView.h"
#include "screens/ScoreView.h"
#include "screens/UIParticleSystem.h"

namespace {

// Builds the results screen and the points popup, and hands their views pointers to the parts they
// later fill in or play. Score stacks the leaderboard rows by index and gives the view a second
// set of looks for the player's own row. ScoreDouble pairs each of its two buttons with a collect
// action and sets up a coin emitter that aims at the icon of the total counter, so that counter
// has to be built before the emitter. The emitters are not registered here: RegisterParticles
// finds them by walking the canvas once the screens stand, so they must stay under it.
constexpr int rowCount = 8;
constexpr float rowHeight = 118;
constexpr float rowSpacing = 14;
// Rows go down from here in steps of 118 + 14 = 132, so the eighth sits at -440 - 7 * 132 = -1364.
// A change to the row count, height or spacing moves that last row towards the tip at the bottom
// of the screen.
constexpr float firstRowY = -440;  // from the top of the screen

const Color rowShade = Palette::Shade;
// Indexed by row, with 0 for first place; Row checks for index < 3 before reading it, so the check
// and the size must change together.
const Color podiumColors[3] = {Palette::Gold, Palette::Silver, Palette::Bronze};

// Builds one row and returns the pointers the view needs to fill it. The index counts from 0 while
// the object names count from 1, so index 0 is "Row1". Position and name start empty and the score
// starts at "0"; the row's objects belong to the scene, not to the returned element.
LeaderBoardElement Row(RectTransform& parent, int index) {
    const float y = firstRowY - index * (rowHeight + rowSpacing);
    RectTransform* row = ScreenKit::Place("Row" + std::to_string(index + 1), parent, Anchor::Top, {0, y},
                                          {940, rowHeight});
    LeaderBoardElement element;
    element.Row = &row->GetGameObject();
    Image* background = ScreenKit::AddImage(*row, "rounded", rowShade);
    background->SetRaycastTarget(false);
    // The first three rows get their podium colour, so index 2 is bronze, and index 3 onwards a
    // slightly see-through white.
    const Color placeColor = index < 3 ? podiumColors[index] : Color(1, 1, 1, 0.9f);
    Image* placement = ScreenKit::ImageAt("Placement", *row, Anchor::Left, {70, 0}, {104, 104}, "circle", placeColor);
    placement->SetRaycastTarget(false);
    // The badge comes first and the row background second; code that reads this list by index
    // depends on that order.
    element.BackgroundImages = {placement, background};
    // Placed on the badge rather than on the row, so the number moves with the badge.
    element.PositionText = ScreenKit::TextAt("Position", placement->GetRectTransform(), Anchor::Center, {0, 4},
                                             {92, 60}, "", TextStyle::OnPanel(40));
    element.NameText = ScreenKit::TextAt("Name", *row, Anchor::Left, {390, 0}, {480, 90}, "",
                                         TextStyle::OverScene(54).Aligned(HorizontalAlignment::Left));
    element.ScoreText = ScreenKit::TextAt("Score", *row, Anchor::Right, {-215, 0}, {230, 90}, "0",
                                          TextStyle::OverScene(58).Aligned(HorizontalAlignment::Right));
    ScreenKit::ImageAt("Coin", *row, Anchor::Right, {-50, 2}, {84, 84}, "coin", Palette::Gold)->SetRaycastTarget(false);
    // The crown belongs to the row, not to a racer: it is built once on the top row and stays
    // there whoever fills it.
    if (index == 0) {
        ScreenKit::ImageAt("Crown", placement->GetRectTransform(), Anchor::Top, {0, 18}, {72, 72}, "crown",
                           Palette::DeepGold)
            ->SetRaycastTarget(false);
    }
    return element;
}

// The player's row stands out in gold, its place badge a deeper shade by place.
void PlayerRowLooks(ScoreView& view) {
    // The same two sprites that Row uses, so switching a row to the player's look changes its
    // colours and not its shapes. On the gold row a first-place badge in plain gold would not
    // show, hence the deeper gold; second and third keep their podium colours.
    const Sprite* rounded = Sprites::Get("rounded");
    const Sprite* circle = Sprites::Get("circle");
    view.FirstPlaceGoldenBackgroundSprite = {rounded, Palette::Gold};
    view.FirstPlaceGoldenPlacementSprite = {circle, Palette::DeepGold};
    view.SecondPlaceGoldenBackgroundSprite = {rounded, Palette::Gold};
    view.SecondPlaceGoldenPlacementSprite = {circle, Palette::Silver};
    view.ThirdPlaceGoldenBackgroundSprite = {rounded, Palette::Gold};
    view.ThirdPlaceGoldenPlacementSprite = {circle, Palette::Bronze};
    view.GoldenBackgroundSprite = {rounded, Palette::Gold};
    view.GoldenPlacementSprite = {circle, Color::White()};
}

// Builds one emitter at a point of the parent. Both confetti sources share these settings and
// differ only in name, corner, offset and colour.
UIParticleSystem* Confetti(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position,
                           const Color& color) {
    RectTransform* rt = ScreenKit::Place(std::move(name), parent, anchor, position, {10, 10});
    auto* system = rt->GetGameObject().AddComponent<UIParticleSystem>();
    // The emitter is given the template's address, so the template has to outlive it.
    system->particleImageTemplate = &ScreenKit::StarParticle();
    system->particleSprite = Sprites::Get("star");
    system->color = color;
    system->amount = 18;
    system->speedMin = 6;
    system->speedMax = 11;
    system->lifetimeMin = 1.2f;
    system->lifetimeMax = 1.8f;
    // Shorter than the shortest lifetime of 1.2, so with repeated bursts a new one starts while
    // pieces of the last are still in the air.
    system->continuousEmitDelay = 0.7f;
    return system;
}

// A play mark on the double button: the choice plays a short video.
void WatchIcon(RectTransform& button) {
    // The label is found by name, the button's own name plus "Label" (here "DoubleButtonLabel").
    // If that naming changes, the lookup gives null and the label simply keeps its full width
    // under the badge.
    if (Transform* label = button.GetTransform().Find(button.GetGameObject().Name() + "Label")) {
        // The wide first inset keeps the text clear of the badge at the button's left end.
        RectTransform::Of(label->GetGameObject())->Stretch({170, 34}, {30, 26});
    }
    Image* badge = ScreenKit::ImageAt("WatchBadge", button, Anchor::Left, {105, 6}, {110, 110}, "circle", Color::White());
    badge->SetRaycastTarget(false);
    Image* play = ScreenKit::ImageAt("WatchIcon", badge->GetRectTransform(), Anchor::Center, {6, 0}, {76, 76},
                                     "chevron", Palette::Orange);
    play->SetRaycastTarget(false);
    play->GetRectTransform().SetLocalRotation(-90);  // the chevron points right: play
}

}  // namespace

namespace ScreenBuilders {

ScoreView* Score(RectTransform& canvas, ViewBehaviour& raceProgressView) {
    RectTransform* root = ScreenKit::ViewRoot("ScoreView", canvas);
    // Added before the other children so that it dims the scene behind them and not the texts and
    // rows.
    ScreenKit::AddImage(*ScreenKit::Fill("Shade", *root), "white", Palette::Ink.WithAlpha(0.35f));
    auto* view = root->GetGameObject().AddComponent<ScoreView>();
    view->raceProgressView = &raceProgressView;
    view->uiParticleSystems = {Confetti(*root, "ConfettiLeft", Anchor::TopLeft, {180, -240}, Palette::Gold),
                               Confetti(*root, "ConfettiRight", Anchor::TopRight, {-180, -240}, Palette::Aqua)};
    // The size is read from the view, so the component must already be on the root at this point.
    TextStyle outcome = TextStyle::OverScene(float(view->defaultFontSize)).Colored(Palette::Gold);
    outcome.outlineWidth = 10;
    view->resultText = ScreenKit::TextAt("ResultText", *root, Anchor::Top, {0, -250}, {1000, 170}, "", outcome);
    // Pushed in index order, so element 0 is the top row and element i the row for place i + 1.
    for (int i = 0; i < rowCount; ++i) view->leaderBoardElements.push_back(Row(*root, i));
    PlayerRowLooks(*view);
    view->tipText = ScreenKit::TextAt("TipText", *root, Anchor::Bottom, {0, 260}, {960, 170}, "",
                                      TextStyle::OverScene(TypeSize::Body * 0.9f));
    return view;
}

ScoreDoubleView* ScoreDouble(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("DoublePointsPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {920, 980});
    auto* view = root->GetGameObject().AddComponent<ScoreDoubleView>();

    // Filled in by CounterPill below and used further down as the place the coins fly to.
    RectTransform* totalIcon = nullptr;
    // At the top of the screen, above the outcome line and the rows, as on the tasks popup.
    view->totalPointsText = ScreenKit::CounterPill("TotalPoints", *root, Anchor::Top, {0, -95}, "coin",
                                                   Palette::Gold, &totalIcon);
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -130}, {800, 130}, "PointsEarned",
                           TextStyle::OnPanel(TypeSize::Heading));
    Image* coin = ScreenKit::ImageAt("PointsCoin", *panel, Anchor::Top, {-210, -330}, {170, 170}, "coin",
                                     Palette::Gold);
    view->pointsText = ScreenKit::TextAt("Points", *panel, Anchor::Top, {90, -330}, {420, 180}, "0",
                                         TextStyle::OnPanel(150).Aligned(HorizontalAlignment::Left));

    Button* doubleButton = ScreenKit::MakeButton("DoubleButton", *panel, Anchor::Bottom, {0, 390}, {700, 210},
                                                 Palette::Orange, "DoublePoints", 86);
    WatchIcon(*RectTransform::Of(doubleButton->GetGameObject()));
    doubleButton->GetGameObject().AddComponent<PulsingButtonAnimator>()->pulseOnAwakeInScoreState = true;
    // Only this action has its type set; the collect button's action keeps the default of its
    // class.
    auto* doubleAction = doubleButton->GetGameObject().AddComponent<CollectPointsAction>();
    doubleAction->collectType = CollectType::Double;
    Button* collectButton = ScreenKit::MakeButton("CollectButton", *panel, Anchor::Bottom, {0, 150}, {480, 150},
                                                  Palette::Green, "Collect", 70);
    auto* collectAction = collectButton->GetGameObject().AddComponent<CollectPointsAction>();
    for (auto [button, action] : {std::pair{doubleButton, doubleAction}, std::pair{collectButton, collectAction}}) {
        // Each handler holds its own Ref rather than a bare pointer, so a click after the action
        // is destroyed does nothing. The init-capture copies the loop's action, which differs on
        // each pass.
        button->OnClick().Add([action = Ref<CollectPointsAction>(action)] {
            if (action) action->Collect();
        });
    }
    view->doubleButton = doubleButton;
    view->collectButton = collectButton;
    view->collectAction = collectAction;

    // Over everything else of the popup, on the big coin (the panel's centre is the canvas's).
    const Vector2 coinSpot = coin->GetRectTransform().AnchoredPosition() + Vector2(0, panel->SizeDelta().y / 2);
    RectTransform* emitter = ScreenKit::Place("CoinBurst", *root, Anchor::Center, coinSpot, {10, 10});
    auto* coins = emitter->GetGameObject().AddComponent<UIParticleSystem>();
    coins->particleImageTemplate = &ScreenKit::CoinParticle();
    coins->particleSprite = Sprites::Get("coin");
    coins->color = Palette::Gold;
    coins->amount = 16;
    coins->lifetimeMin = 0.9f;
    coins->lifetimeMax = 1.4f;
    coins->speedMin = 16;
    coins->speedMax = 24;
    // Sends the coins to one shared target, which makes the destination set on the next line
    // necessary.
    coins->particleMovement = UIParticleMovement::SingleDestination;
    coins->destination = totalIcon;
    view->pointsParticles = coins;

    // The way on from the results: back to the start menu, reloading the main scene.
    RectTransform::Create("NextStep", root)->GetGameObject().AddComponent<GameStateAction>()->gameState = GameState::Start;
    return view;
}

}  // namespace ScreenBuilders
