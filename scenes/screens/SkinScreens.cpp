// scenes/screens/SkinScreens.cpp — the skins shop (the trophies over the panel, the stage with its
// turning rays and the live preview racer, the page arrows and label, the three tube buttons with
// their patterns, locks and prices, equip, watch-and-try and the unlock button with its price),
// the new-skin popup (the skin's icon on its colour, its name, equip and close) and the iron-tube
// offer (the preview on the steel backdrop, watch-and-try and no thanks).
#include "scenes/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "flow/GameStateAction.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/IronTubeView.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/SkinUnlockView.h"
#include "screens/SkinsView.h"
#include "screens/UIParticleSystem.h"

#include <string>

namespace {

constexpr Vector2 shopPanel{960, 1500};
constexpr Vector2 stageSize{880, 700};
constexpr float stageY = -540;     // the stage's centre from the panel's top
constexpr float tubeRowY = -1045;  // the tube buttons' centres
constexpr float tubeSpacing = 270;
constexpr float tubeSize = 230;
constexpr float buttonRowY = -1310;  // equip, watch-and-try and unlock
constexpr Vector2 rowButton{420, 170};
constexpr int previewTextureSize = 512;  // until the preview camera fits it to the screen
// On the iron-tube page the racer stands below the page's title.
constexpr float ironTubePageHeight = -0.8f;
// The offer's stage frames the preview camera's picture as the shop's does, so its racer stands
// where the shop's skin pages put it.
constexpr float offerPreviewHeight = -0.5f;

const Color sunGold = Palette::Gold.WithAlpha(0.55f);
const Color sunSteel = Color::FromRGBA8(200, 225, 255, 110);
const Color stageSky = Color::FromRGBA8(120, 200, 255);
const Color stageSteel = Color::FromRGBA8(58, 66, 84);

template <class View>
void OnClick(Button& button, View* view, void (View::*method)()) {
    button.OnClick().Add([view = Ref<View>(view), method] {
        if (view) (view.Get()->*method)();
    });
}

Image* Decoration(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                  std::string_view sprite, const Color& color) {
    Image* image = ScreenKit::ImageAt(std::move(name), parent, anchor, position, size, sprite, color);
    image->SetRaycastTarget(false);
    return image;
}

// A picture from the preview camera, which the wiring points at this texture.
RawImage* PreviewPicture(RectTransform& parent, Vector2 position, Vector2 size) {
    RectTransform* rt = ScreenKit::Place("Preview", parent, Anchor::Center, position, size);
    auto material = std::make_shared<Material>(ShaderKind::Unlit, "SkinPreview");
    material->SetMainTexture(std::make_shared<RenderTexture>(previewTextureSize, previewTextureSize, "SkinPreview"));
    auto* image = rt->GetGameObject().AddComponent<RawImage>();
    image->SetMaterial(std::move(material));
    return image;
}

UIParticleSystem* Stars(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, const Color& color,
                        int amount) {
    RectTransform* rt = ScreenKit::Place(std::move(name), parent, anchor, position, {10, 10});
    auto* system = rt->GetGameObject().AddComponent<UIParticleSystem>();
    system->particleImageTemplate = &ScreenKit::StarParticle();
    system->particleSprite = Sprites::Get("star");
    system->color = color;
    system->amount = amount;
    return system;
}

// A chevron pointing the way, on a round button beside the stage.
Button* PageArrow(std::string name, RectTransform& stage, bool isNext) {
    Button* button = ScreenKit::IconButton(name, stage, isNext ? Anchor::Right : Anchor::Left,
                                           {isNext ? -75.0f : 75.0f, 0}, 130, Palette::Blue);
    Image* chevron = Decoration(name + "Icon", *RectTransform::Of(button->GetGameObject()), Anchor::Center,
                                {isNext ? 4.0f : -4.0f, 6}, {86, 86}, "chevron", Color::White());
    chevron->GetRectTransform().SetLocalRotation(isNext ? -90.0f : 90.0f);
    return button;
}

// The stage: the background the page sets, rays turning behind a glow, the preview racer, the
// page arrows and label, and the iron-tube page's title.
void Stage(SkinsView& view, RectTransform& panel) {
    RectTransform* stage = ScreenKit::Place("Stage", panel, Anchor::Top, {0, stageY}, stageSize);
    view.backgroundImage = ScreenKit::AddImage(*stage, "rounded", stageSky);
    view.backgroundImage->SetRaycastTarget(false);
    view.normalBackground = {Sprites::Get("rounded"), stageSky};
    view.specialBackground = {Sprites::Get("rounded"), stageSteel};
    view.risingSunImage = Decoration("RisingSun", *stage, Anchor::Center, {0, 10}, {680, 680}, "rays", sunGold);
    view.normalRisingSunColor = sunGold;
    view.specialRisingSunColor = sunSteel;
    Decoration("Glow", *stage, Anchor::Center, {0, -10}, {520, 520}, "glow", Color(1, 1, 1, 0.55f));
    view.centerUIParticles = Stars("CenterSparkles", *stage, Anchor::Center, {0, 0}, sunGold, 6);
    view.centerUIParticles->speedMin = 2;
    view.centerUIParticles->speedMax = 4;
    view.centerUIParticles->continuousEmitDelay = 0.8f;
    view.previewImage = PreviewPicture(*stage, {0, 0}, {stageSize.x - 20, stageSize.y - 20});
    view.unlockParticles = Stars("UnlockBurst", *stage, Anchor::Center, {0, 40}, Palette::Gold, 24);
    view.unlockParticles->speedMin = 9;
    view.unlockParticles->speedMax = 16;
    view.unlockParticles->lifetimeMin = 0.6f;
    view.unlockParticles->lifetimeMax = 1.1f;

    for (const bool isNext : {false, true}) {
        Button* arrow = PageArrow(isNext ? "SkinsNextButton" : "SkinsPreviousButton", *stage, isNext);
        arrow->OnClick().Add([view = Ref<SkinsView>(&view), isNext] {
            if (view) view->MoveIndex(isNext ? 1 : -1);
        });
    }
    RectTransform* page = ScreenKit::Place("SkinsPage", *stage, Anchor::Bottom, {0, 62}, {230, 88});
    ScreenKit::AddImage(*page, "pill", Palette::Shade)->SetRaycastTarget(false);
    view.selectedIndexText = ScreenKit::AddText(*ScreenKit::Fill("SkinsPageLabel", *page), "1/1", TextStyle::OverScene(54));

    TextStyle title = TextStyle::OverScene(TypeSize::Heading * 0.85f).Colored(Palette::Silver);
    view.ironTubeText = ScreenKit::LocalizedAt("IronTubeTitle", *stage, Anchor::Top, {0, -80}, {700, 120}, "IronTube", title);
}

// What the iron-tube page says below the stage: the offer while the tube is free to ride, or the
// time until it is again. Both hide with the page's title.
void IronTubeInfo(SkinsView& view) {
    RectTransform& title = view.ironTubeText->GetRectTransform();
    const float below = tubeRowY - stageY;  // from the stage's centre to the tube row
    const Vector2 at{0, below - (stageSize.y / 2 - 80)};  // the title sits 80 below the stage's top
    RectTransform* offer = ScreenKit::Place("IronTubeOffer", title, Anchor::Center, at, {820, 200});
    ScreenKit::AddImage(*offer, "rounded", Palette::PanelTint)->SetRaycastTarget(false);
    ScreenKit::LocalizedAt("IronTubeOfferText", *offer, Anchor::Center, {0, 0}, {760, 170}, "IronTubeOffer",
                           TextStyle::OnPanel(TypeSize::Body));
    view.watchAndTryTextContainer = &offer->GetGameObject();
    TextStyle timer = TextStyle::OnPanel(TypeSize::Heading * 0.8f);
    view.watchAndTryTimerText = ScreenKit::TextAt("IronTubeTimer", title, Anchor::Center, at + Vector2(0, -35),
                                                  {600, 110}, "", timer);
    ScreenKit::LocalizedAt("IronTubeTimerLabel", view.watchAndTryTimerText->GetRectTransform(), Anchor::Top, {0, 40},
                           {760, 70}, "RideAgainIn", TextStyle::OnPanel(TypeSize::Small));
}

// One tube button: its pattern on a white face, and while not owned a shade with a lock and,
// for the tubes that are sold, the price.
TubeTextureContainer TubeButton(SkinsView& view, RectTransform& panel, int index) {
    const std::string name = "SkinsTubeButton" + std::to_string(index);
    RectTransform* rt = ScreenKit::Place(name, panel, Anchor::Top, {(index - 1) * tubeSpacing, tubeRowY},
                                         {tubeSize, tubeSize});
    ScreenKit::AddImage(*rt, "button", Color::White());
    TubeTextureContainer container;
    container.RectTransform = rt;
    container.Button = rt->GetGameObject().AddComponent<Button>();
    container.Button->OnClick().Add([view = Ref<SkinsView>(&view), index] {
        if (view) view->SetTubeIndex(index);
    });
    container.TubeMaterial = std::make_shared<Material>(ShaderKind::Unlit, name);
    RectTransform* swatch = ScreenKit::Fill(name + "Pattern", *rt, {26, 34}, {26, 28});
    swatch->GetGameObject().AddComponent<RawImage>()->SetMaterial(container.TubeMaterial, "_TubeTexture");

    RectTransform* locked = ScreenKit::Fill(name + "Locked", *rt, {26, 34}, {26, 28});
    ScreenKit::AddImage(*locked, "rounded", Palette::Ink.WithAlpha(0.55f))->SetRaycastTarget(false);
    Decoration(name + "Lock", *locked, Anchor::Center, {0, index == 0 ? 0.0f : 26.0f}, {100, 100}, "lock", Color::White());
    container.LockedContainer = &locked->GetGameObject();
    TextStyle price = TextStyle::OverScene(46).Aligned(HorizontalAlignment::Left);
    if (index == 0) {
        // Tube 0 comes with its skin: it is never sold, so it shows no price.
        container.PriceText = ScreenKit::TextAt(name + "Price", *locked, Anchor::Bottom, {0, 30}, {150, 56}, "", price);
        return container;
    }
    RectTransform* pill = ScreenKit::Place(name + "PricePill", *locked, Anchor::Bottom, {0, 40}, {150, 60});
    ScreenKit::AddImage(*pill, "pill", Palette::Shade)->SetRaycastTarget(false);
    Decoration(name + "PriceTrophy", *pill, Anchor::Left, {30, 1}, {46, 46}, "trophy", Palette::Gold);
    container.PriceText = ScreenKit::TextAt(name + "Price", *pill, Anchor::Right, {-48, 0}, {80, 52}, "", price);
    return container;
}

// A play mark on a button: the choice plays a short video.
void WatchBadge(RectTransform& button, float labelInset, float badgeSize) {
    if (Transform* label = button.GetTransform().Find(button.GetGameObject().Name() + "Label")) {
        RectTransform::Of(label->GetGameObject())->Stretch({labelInset, 34}, {20, 26});
    }
    Image* badge = Decoration("WatchBadge", button, Anchor::Left, {badgeSize * 0.5f + 26, 6}, {badgeSize, badgeSize},
                              "circle", Color::White());
    Image* play = Decoration("WatchIcon", badge->GetRectTransform(), Anchor::Center, {badgeSize * 0.05f, 0},
                             {badgeSize * 0.7f, badgeSize * 0.7f}, "chevron", Palette::Orange);
    play->GetRectTransform().SetLocalRotation(-90);  // the chevron points right: play
}

void Buttons(SkinsView& view, RectTransform& panel) {
    Button* select = ScreenKit::MakeButton("SkinsSelectButton", panel, Anchor::Top, {-225, buttonRowY}, rowButton,
                                           Palette::Green, "Select", 70);
    OnClick(*select, &view, &SkinsView::SelectSkin);
    RectTransform& selectRect = *RectTransform::Of(select->GetGameObject());
    view.selectButton = select;
    if (Transform* label = selectRect.GetTransform().Find("SkinsSelectButtonLabel")) {
        view.selectButtonText = label->GetGameObject().GetComponent<Text>();
    }
    view.selectButtonLockImage = Decoration("SkinsSelectLock", selectRect, Anchor::Center, {0, 6}, {104, 104}, "lock",
                                            Color::White());

    Button* watch = ScreenKit::MakeButton("SkinsWatchAndTryButton", panel, Anchor::Top, {-225, buttonRowY}, rowButton,
                                          Palette::Orange, "WatchAndTry", 50);
    WatchBadge(*RectTransform::Of(watch->GetGameObject()), 100, 70);
    OnClick(*watch, &view, &SkinsView::SelectIronTube);
    view.watchAndTryButton = watch;

    // The unlock button's face: its label over the price.
    Button* unlock = ScreenKit::MakeButton("SkinsUnlockButton", panel, Anchor::Top, {225, buttonRowY}, rowButton,
                                           Palette::Orange, "");
    RectTransform& unlockRect = *RectTransform::Of(unlock->GetGameObject());
    TextStyle label = TextStyle::OverScene(60);
    label.outline = ScreenKit::Darker(Palette::Orange, 0.45f);
    label.shadow = false;
    ScreenKit::LocalizedAt("SkinsUnlockButtonLabel", unlockRect, Anchor::Top, {0, -52}, {380, 70}, "Unlock", label);
    Decoration("SkinsUnlockTrophy", unlockRect, Anchor::Bottom, {-50, 56}, {62, 62}, "trophy", Palette::Gold);
    view.unlockPriceText = ScreenKit::TextAt("SkinsUnlockPrice", unlockRect, Anchor::Bottom, {30, 56}, {110, 62},
                                             std::to_string(view.skinCost), label.Aligned(HorizontalAlignment::Left));
    OnClick(*unlock, &view, &SkinsView::UnlockRandomSkin);
    view.unlockButton = unlock;
    view.unlockButtonPulsingAnimator = unlock->GetGameObject().AddComponent<PulsingButtonAnimator>();
    view.unlockButtonPulsingAnimator->size = 1.06f;
}

}  // namespace

namespace ScreenBuilders {

SkinsView* Skins(RectTransform& canvas, ViewBehaviour& raceProgressView) {
    RectTransform* root = ScreenKit::ViewRoot("SkinsPopup", canvas);
    auto* view = root->GetGameObject().AddComponent<SkinsView>();
    view->ironTubePreviewHeight = ironTubePageHeight;
    // Sparkles rise from behind the panel's foot, out over the dimmed screen.
    ScreenKit::AddImage(*ScreenKit::Fill("Backdrop", *root), "white", Palette::Dim);
    view->bottomUIParticles = Stars("BottomSparkles", *root, Anchor::Center, {0, 60 - shopPanel.y / 2}, Palette::Aqua, 10);
    view->bottomUIParticles->continuousEmitDelay = 1;
    view->bottomUIParticles->speedMin = 8;
    view->bottomUIParticles->speedMax = 14;
    RectTransform* panel = ScreenKit::Place("Panel", *root, Anchor::Center, {0, 0}, shopPanel);
    ScreenKit::AddImage(*panel, "panel", Palette::Panel);
    view->disabledViews = {&raceProgressView};
    view->trophiesText = ScreenKit::CounterPill("SkinsTrophies", *root, Anchor::Top, {0, -95}, "trophy", Palette::Gold);
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -105}, {700, 130}, "Skins", TextStyle::OnPanel(TypeSize::Heading));
    Stage(*view, *panel);
    IronTubeInfo(*view);
    for (int i = 0; i < 3; ++i) view->tubeTextureContainers[static_cast<size_t>(i)] = TubeButton(*view, *panel, i);
    Buttons(*view, *panel);
    OnClick(*CloseButton(*panel, "SkinsCloseButton"), view, &SkinsView::CloseButtonClicked);
    return view;
}

SkinUnlockView* SkinUnlock(RectTransform& canvas, ViewBehaviour& raceProgressView) {
    RectTransform* root = ScreenKit::ViewRoot("SkinUnlockPopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {860, 1080});
    auto* view = root->GetGameObject().AddComponent<SkinUnlockView>();
    view->disabledViews = {&raceProgressView};
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -120}, {760, 140}, "NewSkin", TextStyle::OnPanel(TypeSize::Heading));
    Decoration("RisingSun", *panel, Anchor::Center, {0, 60}, {760, 760}, "rays", sunGold);
    view->skinIconBadge = Decoration("SkinIconBadge", *panel, Anchor::Center, {0, 60}, {440, 440}, "circle", stageSky);
    RectTransform* icon = ScreenKit::Place("SkinIcon", *panel, Anchor::Center, {0, 66}, {400, 400});
    view->skinIconImage = icon->GetGameObject().AddComponent<RawImage>();
    view->skinNameText = ScreenKit::TextAt("SkinName", *panel, Anchor::Bottom, {0, 300}, {760, 100}, "",
                                           TextStyle::OnPanel(TypeSize::Heading * 0.8f));

    Button* equip = ScreenKit::MakeButton("SkinUnlockEquipButton", *panel, Anchor::Bottom, {0, 150}, {520, 170},
                                          Palette::Green, "Equip");
    OnClick(*equip, view, &SkinUnlockView::EquipButtonPressed);
    view->equipButton = equip;
    Button* close = CloseButton(*panel, "SkinUnlockCloseButton");
    OnClick(*close, view, &SkinUnlockView::CloseButtonPressed);
    view->closeButton = close;
    // On the results both lead on to the start menu, reloading the main scene.
    for (Button* button : {equip, close}) button->GetGameObject().AddComponent<GameStateAction>()->gameState = GameState::Start;
    return view;
}

IronTubeView* IronTube(RectTransform& canvas) {
    RectTransform* root = ScreenKit::ViewRoot("IronTubePopup", canvas);
    RectTransform* panel = ScreenKit::PopupPanel(*root, {900, 1440});
    auto* view = root->GetGameObject().AddComponent<IronTubeView>();
    view->previewHeight = offerPreviewHeight;
    ScreenKit::LocalizedAt("Title", *panel, Anchor::Top, {0, -110}, {760, 130}, "IronTube", TextStyle::OnPanel(TypeSize::Heading));
    RectTransform* stage = ScreenKit::Place("Stage", *panel, Anchor::Top, {0, -520}, {800, 620});
    ScreenKit::AddImage(*stage, "rounded", stageSteel)->SetRaycastTarget(false);
    Decoration("RisingSun", *stage, Anchor::Center, {0, 0}, {620, 620}, "rays", sunSteel);
    Decoration("Glow", *stage, Anchor::Center, {0, -10}, {480, 480}, "glow", Color(1, 1, 1, 0.4f));
    view->previewImage = PreviewPicture(*stage, {0, 0}, {780, 600});
    ScreenKit::LocalizedAt("IronTubeOfferText", *panel, Anchor::Top, {0, -920}, {780, 130}, "IronTubeOffer",
                           TextStyle::OnPanel(TypeSize::Body));

    Button* watch = ScreenKit::MakeButton("IronTubeWatchAndTryButton", *panel, Anchor::Bottom, {0, 300}, {620, 180},
                                          Palette::Orange, "WatchAndTry", 70);
    WatchBadge(*RectTransform::Of(watch->GetGameObject()), 150, 100);
    watch->GetGameObject().AddComponent<PulsingButtonAnimator>()->pulseOnAwake = true;
    OnClick(*watch, view, &IronTubeView::WatchAndTry);
    view->watchAndTryButton = watch;
    Button* decline = ScreenKit::MakeButton("IronTubeNoThanksButton", *panel, Anchor::Bottom, {0, 110}, {440, 130},
                                            Palette::Blue, "NoThanks", 56);
    OnClick(*decline, view, &IronTubeView::NoThanks);
    view->noThanksButton = decline;
    // Both lead on to the start menu, reloading the main scene.
    for (Button* button : {watch, decline}) button->GetGameObject().AddComponent<GameStateAction>()->gameState = GameState::Start;
    return view;
}

}  // namespace ScreenBuilders
