// scenes/screens/PopupScreens.cpp — the pause and exit popups, and the popups whose content is still
// to come (a title, an icon and a close button each).
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/ExitAction.h"
#include "flow/GameStateAction.h"
#include "flow/PauseAction.h"
#include "publishing/BackToMainMenu.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/ExitView.h"
#include "screens/PauseView.h"
#include "screens/PopupShellView.h"

#include <string>

using ScreenBuilders::OnClick;

namespace {

// Assembles each popup as a small object tree: a root that carries the view component, a panel on
// it, and the texts and buttons on the panel. Click handlers are attached while building, and each
// one does nothing if its target action no longer exists. Pause and Exit lay out their own
// content, while Shell takes its name, title and icon from the table row that matches the popup
// state. Each builder returns the view, which the caller then registers under its state.
struct ShellLook {
    PopupViewState state;
    const char* name;      // object name; its close button is name + "CloseButton"
    const char* titleKey;
    const char* icon;
    Color iconColor;
};

// FindLook stops at the first match, so a second row for the same state would never be used.
// Another shell popup needs a row here as well as its own entry in RegisterPopups.
const ShellLook shellLooks[] = {
    {PopupViewState::Debug, "Debug", "DeveloperTools", "lightning", Palette::Orange},
};

// The result points into the static table, so it stays valid while the program runs and is not the
// caller's to free. A state without a row gives null.
const ShellLook* FindLook(PopupViewState state) {
    for (const ShellLook& look : shellLooks) {
        if (look.state == state) return &look;
    }
    return nullptr;
}

void ShellIcon(RectTransform& panel, const ShellLook& look) {
    ScreenKit::ImageAt("Icon", panel, Anchor::Center, {0, 20}, {300, 300}, look.icon, look.iconColor);
}

}  // namespace

namespace ScreenBuilders {

// Builds the button without a click handler; the caller attaches one, as Shell does. The cross is
// named after the button: "DebugCloseButton" gets "DebugCloseButtonIcon".
Button* CloseButton(RectTransform& panel, const std::string& name) {
    Button* button = ScreenKit::IconButton(name, panel, Anchor::TopRight, {-30, -30}, 120, Palette::Red);
    ScreenKit::ImageAt(name + "Icon", *RectTransform::Of(button->GetGameObject()), Anchor::Center, {0, 6}, {80, 80}, "cross",
                       Color::White())
        ->SetRaycastTarget(false);
    return button;
}

PauseView* Pause(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("PausePopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {820, 780});
    auto* view = root->GetGameObject().AddComponent<PauseView>();
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -140}, {700, 150}, "Paused",
                           TextStyle::OnPanel(TypeSize::Title * 0.8f));
    Button* resume = ScreenKit::MakeButton("ResumeButton", *panel, Anchor::Center, {0, -20}, {580, 190},
                                           Palette::Green, "Resume");
    // The action is looked up on each click, so it need not exist yet when the popup is built.
    resume->OnClick().Add([] {
        if (PauseAction* action = Object::FindFirstObjectByType<PauseAction>()) action->TogglePause();
    });
    Button* home = ScreenKit::MakeButton("HomeButton", *panel, Anchor::Bottom, {0, 150}, {580, 170}, Palette::Blue,
                                         "Home");
    // The click is wired to BackToMainMenu alone; the GameStateAction on the same object is only
    // given its target state here.
    home->GetGameObject().AddComponent<GameStateAction>()->gameState = GameState::Start;
    OnClick(*home, home->GetGameObject().AddComponent<BackToMainMenu>(), &BackToMainMenu::ShowInterstitial);
    return view;
}

ExitView* Exit(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("ExitPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {880, 700});
    auto* view = root->GetGameObject().AddComponent<ExitView>();
    // One action on the popup's root serves both buttons, so it does not depend on either of them.
    auto* action = root->GetGameObject().AddComponent<ExitAction>();
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -170}, {820, 180}, "ExitTitle",
                           TextStyle::OnPanel(TypeSize::Heading * 0.9f));
    ScreenKit::LocalizedAt("Body", *panel, Anchor::Top, {0, -310}, {760, 90}, "ExitBody",
                           TextStyle::OnPanel(TypeSize::Body).Colored(ScreenKit::Darker(Palette::PanelTint, 0.5f)));
    // The two buttons are 360 wide with centres 400 apart (-200 and 200), which leaves a gap of 40
    // between them.
    Button* stay = ScreenKit::MakeButton("StayButton", *panel, Anchor::Bottom, {-200, 170}, {360, 170}, Palette::Green,
                                         "Stay", 70);
    OnClick(*stay, action, &ExitAction::HideView);
    Button* leave = ScreenKit::MakeButton("ExitButton", *panel, Anchor::Bottom, {200, 170}, {360, 170}, Palette::Red,
                                          "Exit", 70);
    OnClick(*leave, action, &ExitAction::ExitGame);
    return view;
}

PopupShellView* Shell(RectTransform& canvas, PopupViewState state) {
    const ShellLook* look = FindLook(state);
    // Returns before any object is created, so an unlisted state leaves nothing behind on the
    // canvas.
    if (!look) return nullptr;
    const std::string name = look->name;
    RectTransform* root = ScreenKit::ViewRoot(name + "Popup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {900, 960});
    auto* view = root->GetGameObject().AddComponent<PopupShellView>();
    // Must equal the state the view is registered under, since the same class can serve several
    // popups.
    view->popupViewState = state;
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -150}, {700, 150}, look->titleKey,
                           TextStyle::OnPanel(TypeSize::Heading));
    ShellIcon(*panel, *look);
    OnClick(*ScreenBuilders::CloseButton(*panel, name + "CloseButton"), view, &PopupShellView::Close);
    return view;
}

}  // namespace ScreenBuilders
