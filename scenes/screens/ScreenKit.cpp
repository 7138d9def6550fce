// scenes/screens/ScreenKit.cpp — building the game's widgets in its one style.
#include "scenes/screens/ScreenKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "screens/LocalizationText.h"
#include "screens/ViewFader.h"

namespace {

// Assembles UI objects in small steps: Fill or Place creates a named child rect under a parent,
// AddImage or AddText attaches a component to it, and the larger widgets combine these. Bar and
// CounterPill hand back the inner part a caller updates, the fill or the number, not the outer
// rect. The sprite's name alone decides whether an image is sliced, so a new stretchable sprite
// has to join this list. The two particle prefabs are the only state kept between calls.
bool IsSliced(std::string_view sprite) {
    return sprite == "button" || sprite == "buttonOff" || sprite == "rounded" || sprite == "panel" || sprite == "pill";
}

GameObject* ParticleImage(GameObject& root, std::string_view sprite, Vector2 size) {
    RectTransform* rt = RectTransform::Of(root);
    rt->SetSizeDelta(size);
    auto* image = root.AddComponent<Image>();
    image->SetSprite(Sprites::Get(sprite));
    image->SetRaycastTarget(false);
    return &root;
}

}  // namespace

// The outline grows with the type but is never thinner than 3 units: size 64 gives 4.48, while
// size 40 would give 2.8 and gets 3.
TextStyle TextStyle::OverScene(float size) {
    TextStyle style;
    style.size = size;
    style.outlineWidth = std::max(3.0f, size * 0.07f);
    style.shadow = true;
    return style;
}

TextStyle TextStyle::OnPanel(float size) {
    TextStyle style;
    style.size = size;
    style.color = Palette::Ink;
    return style;
}

TextStyle TextStyle::Aligned(HorizontalAlignment value) const {
    TextStyle style = *this;
    style.align = value;
    return style;
}

TextStyle TextStyle::Colored(const Color& value) const {
    TextStyle style = *this;
    style.color = value;
    return style;
}

// Scales the three colour channels and leaves alpha alone: a share of 0.45 takes a channel from 1
// to 0.55. The share is not clamped.
Color ScreenKit::Darker(const Color& color, float share) {
    return Color(color.r * (1 - share), color.g * (1 - share), color.b * (1 - share), color.a);
}

RectTransform* ScreenKit::Fill(std::string name, RectTransform& parent, Vector2 insetMin, Vector2 insetMax) {
    RectTransform* rt = RectTransform::Create(std::move(name), &parent);
    rt->Stretch(insetMin, insetMax);
    return rt;
}

// Both anchors share one point, so the rect does not stretch with its parent and the size delta is
// its full size; the centre pivot makes the position that of its middle.
RectTransform* ScreenKit::Place(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    RectTransform* rt = RectTransform::Create(std::move(name), &parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(Anchor::Center);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Image* ScreenKit::AddImage(RectTransform& rect, std::string_view sprite, const Color& color) {
    auto* image = rect.GetGameObject().AddComponent<Image>();
    image->SetSprite(sprite == "white" ? Sprites::White() : Sprites::Get(sprite));
    image->SetType(IsSliced(sprite) ? ImageType::Sliced : ImageType::Simple);
    // Aspect is kept for icons only. The plain white sprite must cover its whole rect, or a
    // popup's backdrop would leave strips of the screen undimmed.
    image->SetPreserveAspect(!IsSliced(sprite) && sprite != "white");
    image->SetColor(color);
    return image;
}

Image* ScreenKit::ImageAt(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                          std::string_view sprite, const Color& color) {
    return AddImage(*Place(std::move(name), parent, anchor, position, size), sprite, color);
}

Image* ScreenKit::Bar(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                      const Color& track, const Color& fill) {
    RectTransform* rt = Place(name, parent, anchor, position, size);
    AddImage(*rt, "pill", track)->SetRaycastTarget(false);
    // Insets of 8 leave the track visible as a rim: a 400 x 60 bar gets a 384 x 44 fill.
    RectTransform* fillRect = Fill(name + "Fill", *rt, {8, 8}, {8, 8});
    Image* image = AddImage(*fillRect, "pill", fill);
    // Replaces the sliced type AddImage chose for the pill; the fill amount needs the filled type
    // to show.
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0);
    image->SetRaycastTarget(false);
    return image;
}

Text* ScreenKit::AddText(RectTransform& rect, std::string_view value, const TextStyle& style) {
    auto* text = rect.GetGameObject().AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(style.size);
    text->SetColor(style.color);
    text->SetAlignment(style.align, VerticalAlignment::Middle);
    // Long translations shrink to fit the rect, down to half the size: 56 may go to 28.
    text->SetBestFit(true, style.size * 0.5f);
    if (style.outlineWidth > 0) text->SetOutline(style.outline, style.outlineWidth);
    // The shadow borrows the outline's colour even when no outline is drawn, and drops further for
    // larger type: 3.84 units at size 64.
    if (style.shadow) text->SetShadow(style.outline.WithAlpha(0.55f), Vector2(0, -style.size * 0.06f));
    return text;
}

Text* ScreenKit::TextAt(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                        std::string_view value, const TextStyle& style) {
    return AddText(*Place(std::move(name), parent, anchor, position, size), value, style);
}

Text* ScreenKit::LocalizedAt(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                             std::string key, const TextStyle& style) {
    Text* text = TextAt(std::move(name), parent, anchor, position, size, "", style);
    text->GetGameObject().AddComponent<LocalizationText>()->key = std::move(key);
    return text;
}

// The label's object name must stay the button's name plus Label: the skins screens find it by
// that name to make room for a badge or to keep its text. An empty key makes no label, which
// leaves the face free for a caller's own content.
Button* ScreenKit::MakeButton(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                              const Color& face, std::string labelKey, float labelSize) {
    RectTransform* rt = Place(name, parent, anchor, position, size);
    AddImage(*rt, "button", face);
    auto* button = rt->GetGameObject().AddComponent<Button>();
    if (!labelKey.empty()) {
        TextStyle style = TextStyle::OverScene(labelSize);
        style.outline = Darker(face, 0.45f);
        style.shadow = false;
        RectTransform* label = Fill(name + "Label", *rt, {30, 34}, {30, 26});
        AddText(*label, "", style)->GetGameObject().AddComponent<LocalizationText>()->key = std::move(labelKey);
    }
    return button;
}

Button* ScreenKit::IconButton(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, float size,
                              const Color& face) {
    RectTransform* rt = Place(std::move(name), parent, anchor, position, Vector2(size, size));
    AddImage(*rt, "button", face);
    return rt->GetGameObject().AddComponent<Button>();
}

RectTransform* ScreenKit::ViewRoot(std::string name, RectTransform& canvas) {
    RectTransform* root = Fill(std::move(name), canvas);
    root->GetGameObject().AddComponent<CanvasGroup>();
    root->GetGameObject().AddComponent<ViewFader>();
    // Deactivated before the caller adds the view component and the widgets, so these are built
    // under an inactive root.
    root->GetGameObject().SetActive(false);
    return root;
}

RectTransform* ScreenKit::PopupPanel(RectTransform& popupRoot, Vector2 size) {
    AddImage(*Fill("Backdrop", popupRoot), "white", Palette::Dim);
    RectTransform* panel = Place("Panel", popupRoot, Anchor::Center, {0, 0}, size);
    AddImage(*panel, "panel", Palette::Panel);
    return panel;
}

Text* ScreenKit::CounterPill(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position,
                             std::string_view icon, const Color& iconColor, RectTransform** iconRect) {
    RectTransform* pill = Place(name, parent, anchor, position, {340, 116});
    AddImage(*pill, "pill", Palette::Shade)->SetRaycastTarget(false);
    // The icon is larger than the 116 unit high pill and hangs over its left end: centred at 52
    // and 128 wide, it runs from -12 to 116, just short of the number's inset of 120.
    Image* image = ImageAt(name + "Icon", *pill, Anchor::Left, {52, 2}, {128, 128}, icon, iconColor);
    image->SetRaycastTarget(false);
    if (iconRect) *iconRect = &image->GetRectTransform();
    RectTransform* number = Fill(name + "Number", *pill, {120, 6}, {30, 6});
    return AddText(*number, "0", TextStyle::OverScene(64).Aligned(HorizontalAlignment::Right));
}

const Prefab& ScreenKit::CoinParticle() {
    static const Prefab prefab("CoinParticle", [](GameObject& root) { ParticleImage(root, "coin", {72, 72}); });
    return prefab;
}

// The static is built on first use and lives until exit, so particle systems can keep its address
// as their template.
const Prefab& ScreenKit::StarParticle() {
    static const Prefab prefab("StarParticle", [](GameObject& root) { ParticleImage(root, "star", {60, 60}); });
    return prefab;
}
