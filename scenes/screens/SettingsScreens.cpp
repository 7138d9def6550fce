// scenes/screens/SettingsScreens.cpp — the settings popup (the music, sound and vibration
// switches over a column of links) and the rate-us popup over the results.
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "publishing/services/NimboMgr.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/AudioAction.h"
#include "screens/ButtonsController.h"
#include "screens/Leaderboard.h"
#include "screens/LinkAction.h"
#include "screens/RateUsHud.h"
#include "screens/RateUsView.h"
#include "screens/SettingsView.h"
#include "screens/ViewController.h"

#include <string>

using ScreenBuilders::OnClick;

namespace {

// Builds the two popups the same way: an inactive view root on the canvas, a panel in it, the view
// component on the root, then the widgets on the panel. A button carries its own action component
// where the action belongs to it alone, and otherwise reaches the popup's components or the view
// controller. Handlers on one button are added in the order they are meant to run. The view is
// returned still hidden, the settings one holding its switches and link column.
constexpr float SwitchSize = 210;
constexpr Vector2 LinkSize{660, 130};
// Four links shown at once take 4 x 130 + 3 x 24 = 592 units of the 740 unit column, before the
// top padding; five would take 746 and no longer fit.
constexpr float LinkSpacing = 24;

// One row per switch. The name also prefixes the object names of the symbol and the label; symbol
// is a sprite name and labelKey a key of the text table.
struct SwitchLook {
    AudioType type;
    const char* name;
    const char* symbol;
    const char* labelKey;
};

// Listed left to right. Settings loops over exactly three rows and spaces them by index, so a new
// row needs that loop and the spacing changed too.
const SwitchLook switchLooks[] = {
    {AudioType::Music, "MusicButton", "note", "Music"},
    {AudioType::Sound, "SoundButton", "speaker", "Sound"},
    {AudioType::Vibration, "VibrationButton", "vibration", "Vibration"},
};

// A round switch: a lit blue face with a white symbol while on, an unlit one with a faded
// symbol while off; its name underneath.
AudioAction* Switch(RectTransform& panel, const SwitchLook& look, float x) {
    Button* button = ScreenKit::IconButton(look.name, panel, Anchor::Top, {x, -390}, SwitchSize, Palette::Blue);
    RectTransform& rt = *RectTransform::Of(button->GetGameObject());
    ScreenKit::ImageAt(std::string(look.name) + "Symbol", rt, Anchor::Center, {0, 8}, {130, 130}, look.symbol,
                       Color::White())
        ->SetRaycastTarget(false);
    // Hangs from the panel, not the button, and so repeats its x. The button reaches down to -390
    // - 105 = -495 and the label starts at -505.
    ScreenKit::LocalizedAt(std::string(look.name) + "Label", panel, Anchor::Top, {x, -545}, {280, 80}, look.labelKey,
                           TextStyle::OnPanel(TypeSize::Small));
    auto* action = button->GetGameObject().AddComponent<AudioAction>();
    action->toggleAudioType = look.type;
    action->enabledSprite = Sprites::Get("button");
    // Both face sprites are on ScreenKit's sliced list, so the image type set once for the face
    // suits either.
    action->disabledSprite = Sprites::Get("buttonOff");
    action->enabledColor = Color::White();
    action->disabledColor = Color(1, 1, 1, 0.35f);
    OnClick(*button, action, &AudioAction::ToggleAudio);
    return action;
}

// A link button of the column: the addresses are the publisher's pages from the services'
// settings.
Button* Link(RectTransform& column, const char* name, const char* labelKey, LinkActionType type, const Color& face) {
    // The corner anchor and zero position are only fillers: the column's layout group arranges the
    // buttons.
    Button* button = ScreenKit::MakeButton(name, column, Anchor::TopLeft, {}, LinkSize, face, labelKey, TypeSize::Body);
    auto* action = button->GetGameObject().AddComponent<LinkAction>();
    action->linkActionType = type;
    // Read while the popup is built, so the settings must be in place by then. A link gets all the
    // addresses, whatever its type.
    const PublishingSettings& settings = NimboMgr::settings;
    action->termsOfUse = settings.TermsOfUseUrl();
    action->privacyPolicy = settings.PrivacyPolicyUrl();
    action->moreGames = settings.AppsUrl();
    action->rateUs = settings.AppsUrl();
    OnClick(*button, action, &LinkAction::OpenLink);
    return button;
}

// The column of links: the privacy settings, or the privacy policy and the terms of use, as the
// services answer; more games; rate us; and the leaderboard button, which keeps itself hidden.
ButtonsController* Links(RectTransform& panel) {
    // Centred 420 above the panel's foot, the column spans 50 to 790, which keeps it under the
    // divider at 1480 - 640 = 840.
    RectTransform* column = ScreenKit::Place("Links", panel, Anchor::Bottom, {0, 420}, {900, 740});
    auto* layout = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = LinkSpacing;
    layout->childAlignment = LayoutAlignment::UpperCenter;
    layout->padding.top = ButtonsController::LinksTopPadding;
    auto* buttons = column->GetGameObject().AddComponent<ButtonsController>();
    auto object = [](Button* button) { return &button->GetGameObject(); };
    // Creation order is the order down the column. Only these three links are handed to the
    // controller; the buttons after them are not.
    buttons->privacySettings =
        object(Link(*column, "PrivacySettingsButton", "PrivacySettings", LinkActionType::PrivacySettings, Palette::Blue));
    buttons->privacyPolicy =
        object(Link(*column, "PrivacyPolicyButton", "PrivacyPolicy", LinkActionType::PrivacyPolicy, Palette::Blue));
    buttons->termsOfUse = object(Link(*column, "TermsOfUseButton", "TermsOfUse", LinkActionType::TermsOfUse, Palette::Blue));
    Link(*column, "MoreGamesButton", "MoreGames", LinkActionType::MoreGames, Palette::Green);
    Link(*column, "RateUsButton", "RateUs", LinkActionType::RateUs, Palette::Orange);
    Button* leaderboard = ScreenKit::MakeButton("LeaderboardButton", *column, Anchor::TopLeft, {}, LinkSize,
                                                Palette::Blue, "Leaderboard", TypeSize::Body);
    OnClick(*leaderboard, leaderboard->GetGameObject().AddComponent<Leaderboard>(), &Leaderboard::ShowLeaderboard);
    return buttons;
}

}  // namespace

namespace ScreenBuilders {

SettingsView* Settings(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("SettingsPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {900, 1480});
    auto* view = root->GetGameObject().AddComponent<SettingsView>();
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -140}, {680, 150}, "Settings",
                           TextStyle::OnPanel(TypeSize::Heading));
    // Centres fall at -270, 0 and 270, so the 210 unit buttons leave gaps of 60 and stay inside
    // the 900 unit panel.
    for (int i = 0; i < 3; ++i) view->switches.push_back(Switch(*panel, switchLooks[i], (i - 1) * 270.0f));
    ScreenKit::ImageAt("Divider", *panel, Anchor::Top, {0, -640}, {760, 8}, "pill", Palette::PanelTint)
        ->SetRaycastTarget(false);
    view->linkColumn = Links(*panel);
    Button* close = CloseButton(*panel, "SettingsCloseButton");
    // Looks up the controller at the click, so the popup can be built before one exists; without
    // one the click does nothing.
    close->OnClick().Add([] {
        if (ViewController* views = ViewController::Instance()) views->HidePopupView();
    });
    return view;
}

RateUsView* RateUs(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("RateUsPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {900, 1120});
    auto* view = root->GetGameObject().AddComponent<RateUsView>();
    auto* hud = root->GetGameObject().AddComponent<RateUsHud>();
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -150}, {820, 150}, "RateUsTitle",
                           TextStyle::OnPanel(TypeSize::Heading * 0.8f));
    // Offsets run from -300 to 300 in steps of 150, leaving 10 between stars. They are pictures,
    // not buttons, hence no raycasts.
    for (int i = 0; i < 5; ++i) {
        ScreenKit::ImageAt("Star" + std::to_string(i + 1), *panel, Anchor::Top, {(i - 2) * 150.0f, -330}, {140, 140},
                           "star", Palette::Gold)
            ->SetRaycastTarget(false);
    }
    ScreenKit::LocalizedAt("Body", *panel, Anchor::Top, {0, -480}, {780, 100}, "RateUsBody",
                           TextStyle::OnPanel(TypeSize::Body));
    // Rate now: the popup closes first, so that the services' dialog it opens stays up.
    Button* rate = ScreenKit::MakeButton("RateUsRateButton", *panel, Anchor::Bottom, {0, 400}, {620, 180},
                                         Palette::Green, "RateNow", 80);
    auto* rateLink = rate->GetGameObject().AddComponent<LinkAction>();
    rateLink->linkActionType = LinkActionType::RateUs;
    OnClick(*rate, hud, &RateUsHud::Close);
    OnClick(*rate, view, &RateUsView::CloseAfterRating);
    OnClick(*rate, rateLink, &LinkAction::OpenLink);
    // Later and Never share a row: centred 170 either side of the middle and 320 wide, they leave
    // a gap of 20.
    Button* later = ScreenKit::MakeButton("RateUsLaterButton", *panel, Anchor::Bottom, {-170, 170}, {320, 150},
                                          Palette::Blue, "Later", 64);
    // The answer goes to the hud first and then to the view, as it does for Never below.
    OnClick(*later, hud, &RateUsHud::LaterButtonClicked);
    OnClick(*later, view, &RateUsView::ShowRateUsLater);
    Button* never = ScreenKit::MakeButton("RateUsNeverButton", *panel, Anchor::Bottom, {170, 170}, {320, 150},
                                          Palette::Red, "Never", 64);
    OnClick(*never, hud, &RateUsHud::NeverButtonClicked);
    OnClick(*never, view, &RateUsView::NeverShowRateUs);
    return view;
}

}  // namespace ScreenBuilders
