// scenes/screens/TasksScreen.cpp — the tasks popup: the trophy balance over the panel, a rising sun
// behind the title, the countdown to the next set, one row per task (text, progress bar and
// count, the trophy it pays with a burst), the reward-skin teaser, OK / Next and the close
// button.
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "flow/GameStateAction.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/TasksView.h"
#include "screens/UIParticleSystem.h"
#include "screens/ViewController.h"

#include <string>

namespace {

// Everything on the panel is placed by hand in its 960 by 1540 units, each centre measured from
// the named anchor. The pieces are stacked without overlap, so a change of the panel's height or
// of a row's moves the free space between them.
constexpr Vector2 panelSize{960, 1540};
constexpr Vector2 rowSize{880, 270};
constexpr float firstRowY = -420;  // from the panel's top
// Rows 270 high at steps of 290 leave 20 between neighbours. With three rows the centres fall at
// -420, -710 and -1000, and the last row ends at -1135, just above the teaser, whose top is at
// -1160.
constexpr float rowStep = 290;

// A trophy drawn twice: a pale outline, and a gold one over it that fills from the bottom.
Image* TrophyIcon(RectTransform& row) {
    RectTransform* icon = ScreenKit::Place("Trophy", row, Anchor::Right, {-100, 20}, {150, 150});
    ScreenKit::AddImage(*icon, "trophy", Palette::Silver)->SetRaycastTarget(false);
    // The gold copy is a stretched child of the pale one, so the two shapes coincide at whatever
    // size the icon is given.
    Image* fill = ScreenKit::AddImage(*ScreenKit::Fill("TrophyFill", *icon), "trophy", Palette::Gold);
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Vertical);
    fill->SetFillOrigin(FillOrigin::Bottom);
    // Starts empty, so the pale trophy shows until the fill amount is raised.
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    // The caller gets the gold child, not the icon itself; Row climbs to the parent when it needs
    // the whole trophy.
    return fill;
}

// Hangs the star burst from the trophy's centre, so it follows the trophy wherever the row goes.
// This sets the burst up and does not start it; Row passes it on in the container.
UIParticleSystem* RewardBurst(RectTransform& trophy) {
    RectTransform* rt = ScreenKit::Place("RewardBurst", trophy, Anchor::Center, {}, {10, 10});
    auto* burst = rt->GetGameObject().AddComponent<UIParticleSystem>();
    // The burst is given the template's address, so the particle that StarParticle returns must
    // outlive it.
    burst->particleImageTemplate = &ScreenKit::StarParticle();
    burst->particleSprite = Sprites::Get("star");
    burst->color = Palette::Gold;
    burst->amount = 14;
    burst->speedMin = 7;
    burst->speedMax = 12;
    burst->lifetimeMin = 0.6f;
    burst->lifetimeMax = 1.0f;
    return burst;
}

// Builds one row and returns the widgets that change later, gathered in a container for the view.
// The texts for description and reward begin empty. The left part spans 30 to 610 of the row's
// 880, and the trophy 705 to 855.
TaskViewContainer Row(RectTransform& panel, int index) {
    // The index counts from zero and the name from one: index 2 makes TaskRow3, at -420 - 2 * 290
    // = -1000.
    RectTransform* row = ScreenKit::Place("TaskRow" + std::to_string(index + 1), panel, Anchor::Top,
                                          {0, firstRowY - index * rowStep}, rowSize);
    ScreenKit::AddImage(*row, "rounded", Palette::PanelTint)->SetRaycastTarget(false);
    TaskViewContainer container;
    container.Description = ScreenKit::TextAt("Description", *row, Anchor::Left, {320, 55}, {580, 120}, "",
                                              TextStyle::OnPanel(50).Aligned(HorizontalAlignment::Left));
    container.FillImage = ScreenKit::Bar("ProgressBar", *row, Anchor::Left, {300, -60}, {540, 60}, Palette::Silver,
                                         Palette::Green);
    // "12/15" over the bar itself: room for the widest targets.
    container.CompletedAmountText = ScreenKit::TextAt("Progress", *row, Anchor::Left, {300, -58}, {520, 60}, "0",
                                                      TextStyle::OverScene(TypeSize::Small * 0.9f));
    Image* trophy = TrophyIcon(*row);
    container.TrophyFillImage = trophy;
    // The fill's parent is the trophy icon, and the burst is centred on that.
    RectTransform& trophyRect = *trophy->GetRectTransform().ParentRect();
    container.MaxText = ScreenKit::TextAt("Reward", *row, Anchor::Right, {-100, -90}, {150, 70}, "",
                                          TextStyle::OverScene(TypeSize::Small).Colored(Palette::Gold));
    container.uIParticleSystem = RewardBurst(trophyRect);
    return container;
}

// Makes the label by hand to give it an outline in a darker shade of the button's own face and no
// shadow. Pass the same colour the button was made with, or the outline will not match.
Text* NextButtonLabel(RectTransform& button, const Color& face) {
    TextStyle style = TextStyle::OverScene(TypeSize::Button);
    style.outline = ScreenKit::Darker(face, 0.45f);
    style.shadow = false;
    return ScreenKit::AddText(*ScreenKit::Fill("TasksNextButtonLabel", button, {30, 34}, {30, 26}), "", style);
}

}  // namespace

namespace ScreenBuilders {

TasksView* Tasks(RectTransform& canvas, ViewBehaviour& raceProgressView) {
    RectTransform* root = ScreenKit::ViewRoot("TasksPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, panelSize);
    auto* view = root->GetGameObject().AddComponent<TasksView>();
    // The view is given the address of the race progress view, which therefore has to live as long
    // as this list is used.
    view->disabledViews = {&raceProgressView};
    view->trophyText = ScreenKit::CounterPill("TrophyBalance", *root, Anchor::Top, {0, -95}, "trophy", Palette::Gold);

    Image* sun = ScreenKit::ImageAt("RisingSun", *panel, Anchor::Top, {0, -70}, {940, 520}, "glow",
                                    Palette::Gold.WithAlpha(0.55f));
    sun->SetRaycastTarget(false);
    view->risingSunImage = &sun->GetGameObject();
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -130}, {700, 150}, "Tasks",
                           TextStyle::OnPanel(TypeSize::Heading));
    ScreenKit::LocalizedAt("NewTasksIn", *panel, Anchor::Top, {-150, -250}, {440, 70}, "NewTasksIn",
                           TextStyle::OnPanel(TypeSize::Small).Aligned(HorizontalAlignment::Right));
    // The label's box ends at -150 + 220 = 70 and this one begins at 200 - 120 = 80. With the
    // label aligned right and the time left, the two read as one line.
    view->timeText = ScreenKit::TextAt("TasksTime", *panel, Anchor::Top, {200, -250}, {240, 70}, "",
                                       TextStyle::OnPanel(TypeSize::Small).Aligned(HorizontalAlignment::Left));
    // The array of containers must have room for the three rows built here.
    for (int i = 0; i < 3; ++i) view->taskViewContainers[static_cast<size_t>(i)] = Row(*panel, i);

    Image* teaserIcon = ScreenKit::ImageAt("DailySkinImage", *panel, Anchor::Top, {-360, -1215}, {110, 110}, "crown",
                                           Palette::DeepGold);
    teaserIcon->SetRaycastTarget(false);
    view->dailySkinImage = &teaserIcon->GetGameObject();
    Text* teaser = ScreenKit::LocalizedAt("DailySkinText", *panel, Anchor::Top, {60, -1215}, {700, 110},
                                          "DailySkinTeaser",
                                          TextStyle::OnPanel(TypeSize::Small).Aligned(HorizontalAlignment::Left));
    view->dailySkinText = &teaser->GetGameObject();

    // The button's own label is left empty because NextButtonLabel lays a styled one over it.
    Button* next = ScreenKit::MakeButton("TasksNextButton", *panel, Anchor::Bottom, {0, 120}, {520, 160},
                                         Palette::Green, "");
    view->nextButtonText = NextButtonLabel(*RectTransform::Of(next->GetGameObject()), Palette::Green);
    // The way on from the results: back to the start menu, reloading the main scene.
    next->GetGameObject().AddComponent<GameStateAction>()->gameState = GameState::Start;
    // The handle is tested at each press, so a press does nothing when the view is gone.
    next->OnClick().Add([view = Ref<TasksView>(view)] {
        if (view) view->NextButtonPressed();
    });
    view->nextButton = next;

    Button* close = CloseButton(*panel, "TasksCloseButton");
    // The controller is looked up at the press rather than now, so the popup can be built before a
    // controller exists.
    close->OnClick().Add([] {
        if (ViewController* views = ViewController::Instance()) views->HidePopupView();
    });
    view->closeButton = &close->GetGameObject();
    return view;
}

}  // namespace ScreenBuilders
