// scenes/screens/UpgradeScreens.cpp — the three upgrade buttons over the start menu, in a row above the
// race button, and the upgrade controller that owns them. Each button is its own view, so the
// upgrade views can be hidden while a popup is open over the start menu.
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "progression/UpgradeAction.h"
#include "progression/UpgradeController.h"
#include "progression/UpgradeSettings.h"
#include "scenes/screens/ScreenKit.h"
#include "scenes/screens/UpgradeCardLook.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/UpgradeView.h"
#include "screens/ViewFader.h"

namespace {

using namespace UpgradeCardLook;

// The price with its coin, on a dark pill at the foot of the card.
void PriceRow(UpgradeView& view, RectTransform& card) {
    RectTransform* pill = ScreenKit::Place("UpgradePrice", card, Anchor::Bottom, {0, 48}, {230, 72});
    ScreenKit::AddImage(*pill, "pill", Palette::Shade)->SetRaycastTarget(false);
    ScreenKit::ImageAt("UpgradePriceCoin", *pill, Anchor::Left, {38, 2}, {62, 62}, "coin", Palette::Gold)->SetRaycastTarget(false);
    view.upgradePriceText = ScreenKit::TextAt("UpgradePriceText", *pill, Anchor::Right, {-84, 0}, {130, 60}, "",
                                              TextStyle::OverScene(44).Aligned(HorizontalAlignment::Right));
    view.upgradePriceContainer = &pill->GetGameObject();
}

// In place of the price while the upgrade can be taken for watching an advertisement.
void AdBadge(UpgradeView& view, RectTransform& card) {
    RectTransform* badge = ScreenKit::Place("UpgradeAdBadge", card, Anchor::Bottom, {0, 48}, {230, 72});
    ScreenKit::AddImage(*badge, "pill", Color::White())->SetRaycastTarget(false);
    Image* play = ScreenKit::ImageAt("UpgradeAdIcon", *badge, Anchor::Left, {42, 0}, {52, 52}, "chevron", Palette::Orange);
    play->SetRaycastTarget(false);
    play->GetRectTransform().SetLocalRotation(-90);  // the chevron points right: play
    ScreenKit::LocalizedAt("UpgradeAdText", *badge, Anchor::Right, {-80, 0}, {140, 60}, "UpgradeFree",
                           TextStyle::OnPanel(44).Colored(Palette::Orange));
    badge->GetGameObject().SetActive(false);
    view.upgradeAdContainer = &badge->GetGameObject();
}

// A red marker on the card's corner pointing the player to the upgrade.
void Reminder(UpgradeView& view, RectTransform& card) {
    Image* marker = ScreenKit::ImageAt("UpgradeReminder", card, Anchor::TopRight, {-14, -14}, {76, 76}, "circle", Palette::Red);
    marker->SetRaycastTarget(false);
    ScreenKit::TextAt("UpgradeReminderMark", marker->GetRectTransform(), Anchor::Center, {0, 2}, {60, 60}, "!",
                      TextStyle::OverScene(52));
    marker->GetGameObject().SetActive(false);
    view.upgradeReminder = &marker->GetGameObject();
}

void Faces(UpgradeView& view) {
    const Sprite* button = Sprites::Get("button");
    view.upgradePointsButtonSprite = {button, Palette::Blue};
    view.upgradeAdButtonSprite = {button, Palette::Orange};
    view.upgradeDisabledButtonSprite = {button, Color::FromRGBA8(120, 134, 156)};
}

UpgradeView* Card(RectTransform& canvas, const std::string& name, int index) {
    const Face& look = faces[static_cast<size_t>(index)];
    RectTransform* root = ScreenKit::Place(name, canvas, Anchor::Bottom, CardPosition(index), cardSize);
    root->GetGameObject().AddComponent<CanvasGroup>();
    root->GetGameObject().AddComponent<ViewFader>();
    root->GetGameObject().SetActive(false);
    auto* view = root->GetGameObject().AddComponent<UpgradeView>();
    view->upgradeViewIndex = index;
    Faces(*view);

    // The button is a child, so that its pulse leaves the view's own placement alone.
    RectTransform* card = ScreenKit::Fill(name + "Button", *root);
    view->upgradeButtonImage = ScreenKit::AddImage(*card, "button", Palette::Blue);
    auto* button = card->GetGameObject().AddComponent<Button>();
    view->upgradeButton = button;
    view->pulsingButtonAnimator = card->GetGameObject().AddComponent<PulsingButtonAnimator>();
    view->pulsingButtonAnimator->size = 1.06f;

    view->upgradeButtonTitleText = ScreenKit::LocalizedAt("UpgradeTitle", *card, Anchor::Top, {0, -46}, {260, 62},
                                                          look.titleKey, TextStyle::OverScene(TypeSize::Small));
    view->upgradeButtonSymbolImage = ScreenKit::ImageAt("UpgradeSymbol", *card, Anchor::Center, {-50, 8}, {96, 96},
                                                        look.symbol, Color::White());
    view->upgradeButtonSymbolImage->SetRaycastTarget(false);
    view->upgradeDescriptionText = ScreenKit::TextAt("UpgradeDescription", *card, Anchor::Center, {55, 8}, {120, 70}, "",
                                                     TextStyle::OverScene(50).Colored(Palette::Gold));
    Image* level = ScreenKit::ImageAt("UpgradeLevelBadge", *card, Anchor::TopLeft, {18, -14}, {84, 84}, "circle",
                                      Palette::Gold);
    level->SetRaycastTarget(false);
    view->upgradeLevelText = ScreenKit::TextAt("UpgradeLevel", level->GetRectTransform(), Anchor::Center, {0, 3},
                                               {66, 56}, "1", TextStyle::OnPanel(44));
    PriceRow(*view, *card);
    AdBadge(*view, *card);
    Reminder(*view, *card);

    auto* action = card->GetGameObject().AddComponent<UpgradeAction>();
    button->OnClick().Add([action = Ref<UpgradeAction>(action), index] {
        if (action) action->PurchaseUpgrade(index);
    });
    return view;
}

}  // namespace

namespace ScreenBuilders {

UpgradeController* Upgrades(RectTransform& canvas) {
    // The shipped tuning (its one error line is logged by the content load that stops the game).
    const UpgradeSettings settings = UpgradeSettings::Load().value_or(UpgradeSettings{});
    GameObject* go = GameObject::Create("UpgradeController");
    auto* controller = go->AddComponent<UpgradeController>();
    controller->settings = settings;
    for (int i = 0; i < UpgradeController::UpgradeCount; ++i) {
        controller->upgradeViews.push_back(Card(canvas, settings.upgradeViewNames[static_cast<size_t>(i)], i));
    }
    return controller;
}

}  // namespace ScreenBuilders
