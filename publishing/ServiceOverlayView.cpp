// publishing/ServiceOverlayView.cpp — the widgets and how each frame they follow the services.
#include "publishing/ServiceOverlayView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "publishing/NimboWrapper.h"
#include "publishing/WidgetBuilder.h"
#include "publishing/services/BannerService.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/NimboRateUsService.h"
#include "publishing/services/ServiceOverlay.h"
#include "publishing/services/SocialService.h"

#include <cmath>
#include <string>

namespace {

// Builds a banner strip, a full-screen card and a dialog once, on a canvas that survives scene
// changes, and then makes them follow the services by polling. Each LateUpdate reads the overlay's
// kind and the banner's state, shows or hides the three groups and fills in the visible ones.
// Clicks travel the other way: a handler looks the services up, changes their state and leaves the
// widgets alone, so the result appears with a later LateUpdate. The remembered seconds, card kind
// and score serve only to skip text that has not changed.
constexpr Color Ink(0.08f, 0.2f, 0.36f, 1);
constexpr Color Soft(0.3f, 0.4f, 0.5f, 1);
constexpr Color Action(0.1f, 0.62f, 0.9f, 1);
constexpr Color Quiet(0.55f, 0.62f, 0.7f, 1);
constexpr Color Gold(1, 0.78f, 0.15f, 1);
constexpr Color Faded(0.82f, 0.86f, 0.9f, 1);

// The sprite name is a bare pointer that is not owned, so it must point to a string literal, as
// those in LookOf do.
struct Look {
    const char* sprite;
    Color color;
};

// The picture of a card's kind: a tube, a rider's skin, a slide.
Look LookOf(const std::string& kind) {
    // There is no failing case: a kind that is neither of these two, an empty one included, gets
    // the chevron.
    if (kind == "tube") return {"ring", Color(1, 0.55f, 0.1f, 1)};
    if (kind == "skin") return {"star", Color(0.7f, 0.35f, 0.95f, 1)};
    return {"chevron", Color(0.1f, 0.75f, 0.8f, 1)};
}

void SetLook(Image& image, const std::string& kind) {
    const Look look = LookOf(kind);
    image.SetSprite(Sprites::Get(look.sprite));
    image.SetColor(look.color);
}

// The kinds that share the one dialog panel. A kind added here also needs its own case in
// ShowDialog, whose default branch would otherwise show it as the leaderboard.
bool IsDialog(OverlayKind kind) {
    return kind == OverlayKind::RateUsDialog || kind == OverlayKind::RateUsThanks ||
           kind == OverlayKind::PrivacyDialog || kind == OverlayKind::LeaderboardDialog;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Stretches a label across its parent between the given left and right insets.
void SpanAcross(Text& text, float left, float right, float y, float height) {
    RectTransform& rect = text.GetRectTransform();
    // With the anchors on the parent's left and right edges, the width is the parent's width plus
    // the size delta. Insets of 210 and 40 in a parent 1080 wide give 1080 - 250 = 830, and
    // shifting the centre by 85 puts the label from 210 to 1040.
    rect.SetAnchors(Vector2(0, 0.5f), Vector2(1, 0.5f));
    rect.SetSizeDelta(Vector2(-(left + right), height));
    rect.SetAnchoredPosition(Vector2((left - right) / 2, y));
    text.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
}

}  // namespace

ServiceOverlayView* ServiceOverlayView::Create() {
    Canvas* canvas = Canvas::Create("ServicesOverlay");
    canvas->SetSortOrder(SortOrder);
    // The widgets are built once and referenced for good, so their canvas must not go away with
    // the scene that was loaded when it was made.
    Object::DontDestroyOnLoad(&canvas->GetGameObject());
    auto* view = canvas->GetGameObject().AddComponent<ServiceOverlayView>();
    view->Build(canvas->Rect());
    return view;
}

void ServiceOverlayView::Build(RectTransform& root) {
    BuildBanner(root);
    BuildCard(root);
    BuildDialog(root);
    // Hidden here so that nothing empty can show before the first LateUpdate decides.
    SetActive(banner, false);
    SetActive(card, false);
    SetActive(dialog, false);
}

void ServiceOverlayView::BuildBanner(RectTransform& root) {
    Image* strip = WidgetBuilder::Picture("Banner", root, Vector2::Zero(), Vector2::Zero(), "panel", Color::White());
    RectTransform& rect = strip->GetRectTransform();
    // Anchors and pivot lie on the bottom edge, so the strip takes the root's full width and rises
    // 180 units from there.
    rect.SetAnchors(Vector2::Zero(), Vector2(1, 0));
    rect.SetPivot(Vector2(0.5f, 0));
    rect.SetSizeDelta(Vector2(0, 180));
    banner = &strip->GetGameObject();
    // The handler captures nothing and looks the services up at the click, so it cannot hold on to
    // a manager that is gone.
    strip->GetGameObject().AddComponent<Button>()->OnClick().Add([] {
        if (NimboMgr* services = Services()) services->Banners()->Click();
    });
    bannerIcon = WidgetBuilder::Picture("Icon", rect, Vector2::Zero(), Vector2(130, 130), "ring", Color::White());
    RectTransform& icon = bannerIcon->GetRectTransform();
    icon.SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    icon.SetAnchoredPosition(Vector2(110, 0));
    bannerTitle = WidgetBuilder::Label("Title", rect, Vector2::Zero(), Vector2::Zero(), 46, Ink);
    // The title covers 0 to 64 above the strip's middle and the text 6 to 66 below it, so the two
    // lines do not overlap and both stay inside the 90 units on either side.
    SpanAcross(*bannerTitle, 210, 40, 32, 64);
    bannerText = WidgetBuilder::Label("Text", rect, Vector2::Zero(), Vector2::Zero(), 32, Soft);
    SpanAcross(*bannerText, 210, 40, -36, 60);
}

// One card serves the ordinary and the rewarded kind; ShowCard switches the hint and the
// countdown's wording.
void ServiceOverlayView::BuildCard(RectTransform& root) {
    RectTransform* backdrop = WidgetBuilder::Backdrop(root, 0.8f);
    backdrop->GetGameObject().SetName("Card");
    card = &backdrop->GetGameObject();
    RectTransform& box = WidgetBuilder::Picture("Box", *backdrop, Vector2::Zero(), Vector2(900, 1050), "panel", Color::White())
                             ->GetRectTransform();
    cardPicture = WidgetBuilder::Picture("Picture", box, Vector2(0, 230), Vector2(360, 360), "ring", Color::White());
    cardPicture->SetPreserveAspect(true);
    cardTitle = WidgetBuilder::Label("Title", box, Vector2(0, -10), Vector2(820, 110), 72, Ink);
    cardText = WidgetBuilder::Label("Text", box, Vector2(0, -140), Vector2(800, 160), 44, Soft);
    cardCountdown = WidgetBuilder::Label("Countdown", box, Vector2(0, -300), Vector2(700, 80), 48, Action);
    cardHint = WidgetBuilder::Label("Hint", box, Vector2(0, -390), Vector2(800, 70), 36, Quiet);
    WidgetBuilder::PictureButton("Close", box, Vector2(380, 455), Vector2(110, 110), "cross", Quiet)->OnClick().Add([] {
        // The cross only asks the overlay to close; the card disappears once the overlay stops
        // reporting one.
        if (NimboMgr* services = Services()) services->Overlay()->Close();
    });
}

void ServiceOverlayView::BuildDialog(RectTransform& root) {
    RectTransform* backdrop = WidgetBuilder::Backdrop(root, 0.7f);
    backdrop->GetGameObject().SetName("Dialog");
    dialog = &backdrop->GetGameObject();
    RectTransform& box = WidgetBuilder::Picture("Box", *backdrop, Vector2::Zero(), Vector2(900, 1000), "panel", Color::White())
                             ->GetRectTransform();
    dialogTitle = WidgetBuilder::Label("Title", box, Vector2(0, 380), Vector2(820, 110), 64, Ink);
    dialogText = WidgetBuilder::Label("Text", box, Vector2(0, 220), Vector2(800, 180), 40, Soft);
    // The value, the stars and the privacy button occupy the same middle area of the box, so
    // ShowDialog must leave no more than one of them active.
    dialogValue = WidgetBuilder::Label("Value", box, Vector2(0, 20), Vector2(800, 200), 110, Action);
    RectTransform* row = RectTransform::Create("Stars", &box);
    row->SetSizeDelta(Vector2(800, 150));
    row->SetAnchoredPosition(Vector2(0, 20));
    stars = &row->GetGameObject();
    for (int star = 1; star <= 5; ++star) {
        // Centres the row on the third star: star 1 sits at -300, star 3 at 0 and star 5 at 300.
        // At 130 wide, the buttons have gaps of 20.
        const Vector2 at(static_cast<float>(star - 3) * 150, 0);
        Button* button = WidgetBuilder::PictureButton("Star" + std::to_string(star), *row, at, Vector2(130, 130), "star", Gold);
        // The number is captured by value, because the loop variable is gone by the time a star is
        // pressed.
        button->OnClick().Add([star] {
            if (NimboMgr* services = Services()) services->RateUs()->Rate(star);
        });
        // Pushed in order, so index i holds star i + 1; ShowStars depends on this.
        starButtons.push_back(button);
    }
    privacyToggle = WidgetBuilder::TextButton("Record", box, Vector2(0, 10), Vector2(620, 130), "", Quiet);
    privacyToggle->OnClick().Add([] {
        // Flips the stored choice only; the label follows when ShowDialog reads it again.
        if (NimboMgr* services = Services()) services->Consent()->SetAnalyticsAllowed(!services->Consent()->IsAnalyticsAllowed());
    });
    primary = WidgetBuilder::TextButton("Primary", box, Vector2(0, -370), Vector2(520, 140), "", Action);
    primary->OnClick().Add([] {
        NimboMgr* services = Services();
        if (!services) return;
        // The kind is read at the click because one button serves all the dialogs: it postpones an
        // open rating request and closes anything else.
        if (services->Overlay()->Kind() == OverlayKind::RateUsDialog) {
            services->RateUs()->Later();
        } else {
            services->Overlay()->Close();
        }
    });
}

NimboMgr* ServiceOverlayView::Services() {
    // Asked before Instance, because the façade is created on first use and this view, which polls
    // every frame, should not be what creates it. A non-null result means the services are set up,
    // and callers reach through it to the single services without further checks.
    if (!NimboWrapper::IsLoaded()) return nullptr;
    NimboWrapper* nimbo = NimboWrapper::Instance();
    NimboMgr* services = nimbo ? nimbo->Manager() : nullptr;
    return services && services->IsSetUp() ? services : nullptr;
}

void ServiceOverlayView::LateUpdate() {
    NimboMgr* services = Services();
    const OverlayKind kind = services ? services->Overlay()->Kind() : OverlayKind::None;
    const bool showsBanner = services && services->Banners()->IsShowing();
    // The three groups are switched before the early return, so they are also hidden when the
    // services are missing.
    SetActive(banner, showsBanner);
    SetActive(card, services && services->Overlay()->IsCard());
    SetActive(dialog, IsDialog(kind));
    if (!services) return;
    if (showsBanner) ShowBanner(*services);
    if (services->Overlay()->IsCard()) {
        ShowCard(*services);
    } else {
        // Forgetting the kind makes the next card write its countdown afresh, even if it has the
        // same kind and starts at the second last shown.
        shownCardKind = OverlayKind::None;
    }
    if (IsDialog(kind)) ShowDialog(*services);
}

// The strip promotes the card that opens when it is tapped.
void ServiceOverlayView::ShowBanner(NimboMgr& services) {
    const PromoCard& next = services.Overlay()->Card();
    SetLook(*bannerIcon, next.kind);
    bannerTitle->SetText(next.title);
    bannerText->SetText(next.text);
}

void ServiceOverlayView::ShowCard(NimboMgr& services) {
    const ServiceOverlay& overlay = *services.Overlay();
    const PublishingTexts& texts = NimboMgr::settings.texts;
    const PromoCard& shown = overlay.Card();
    SetLook(*cardPicture, shown.kind);
    cardTitle->SetText(shown.title);
    cardText->SetText(shown.text);
    const bool rewarded = overlay.Kind() == OverlayKind::RewardedCard;
    cardHint->GetGameObject().SetActive(rewarded);
    if (rewarded) cardHint->SetText(texts.cardRewardHint);
    // The countdown text changes once a second, so it is only formatted then.
    const int seconds = static_cast<int>(std::ceil(overlay.SecondsLeft()));
    // The seconds are rounded up, so 2.3 left reads 3 and 0 appears only when no time remains. The
    // kind is compared as well, because a rewarded card words the same number differently.
    if (seconds != shownSeconds || overlay.Kind() != shownCardKind) {
        cardCountdown->SetText(PublishingTexts::WithNumber(rewarded ? texts.cardRewardIn : texts.cardClosesIn, seconds));
        shownSeconds = seconds;
        shownCardKind = overlay.Kind();
    }
}

void ServiceOverlayView::ShowDialog(NimboMgr& services) {
    const PublishingTexts& texts = NimboMgr::settings.texts;
    const OverlayKind kind = services.Overlay()->Kind();
    // Each kind activates at most one of the three middle widgets: both rating kinds the stars,
    // privacy its button, the leaderboard the number.
    stars->SetActive(kind == OverlayKind::RateUsDialog || kind == OverlayKind::RateUsThanks);
    privacyToggle->GetGameObject().SetActive(kind == OverlayKind::PrivacyDialog);
    dialogValue->GetGameObject().SetActive(kind == OverlayKind::LeaderboardDialog);
    Text* primaryLabel = WidgetBuilder::LabelOf(*primary);
    switch (kind) {
        case OverlayKind::RateUsDialog:
            dialogTitle->SetText(texts.rateTitle);
            dialogText->SetText(texts.rateText);
            primaryLabel->SetText(texts.rateLater);
            ShowStars(5, true);
            break;
        case OverlayKind::RateUsThanks:
            dialogTitle->SetText(texts.rateThanksTitle);
            dialogText->SetText(texts.rateThanksText);
            primaryLabel->SetText(texts.done);
            // Shows the rating given, with the stars locked so that it cannot be changed from the
            // thanks.
            ShowStars(services.RateUs()->Rating(), false);
            break;
        case OverlayKind::PrivacyDialog:
            dialogTitle->SetText(texts.privacyTitle);
            dialogText->SetText(texts.privacyText);
            WidgetBuilder::LabelOf(*privacyToggle)
                ->SetText(services.Consent()->IsAnalyticsAllowed() ? texts.privacyOn : texts.privacyOff);
            primaryLabel->SetText(texts.done);
            break;
        // Stands for the leaderboard, the one kind left, since LateUpdate calls this only for the
        // kinds IsDialog accepts.
        default:
            dialogTitle->SetText(texts.leaderboardTitle);
            dialogText->SetText(texts.leaderboardText);
            // The number is formatted only when the score differs from the one last written; the
            // label keeps its text while hidden, so reopening the dialog with the same score needs
            // no rewrite.
            if (const int score = services.Social()->PlayerScore(NimboMgr::settings.leaderboardId); score != shownScore) {
                dialogValue->SetText(std::to_string(score));
                shownScore = score;
            }
            primaryLabel->SetText(texts.done);
            break;
    }
}

// The stars up to `lit` in gold, the rest faded; pressable only while the player is asked.
void ServiceOverlayView::ShowStars(int lit, bool pressable) {
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        Button* button = starButtons[i].Get();
        if (!button) continue;
        button->SetInteractable(pressable);
        // Locked stars would otherwise take on the button's disabled tint; white leaves the gold
        // and faded colours set below as they are.
        button->colors.disabled = Color::White();
        // The index counts from 0, so a rating of 3 lights indices 0, 1 and 2, and a rating of 0
        // fades all the stars.
        if (Image* image = button->GetComponent<Image>()) image->SetColor(static_cast<int>(i) < lit ? Gold : Faded);
    }
}
