// publishing/WidgetBuilder.cpp — building the shapes from engine widgets.
#include "publishing/WidgetBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace {

// Makes the rect a child of the parent before placing it, and returns it so that the caller can
// add its own component to the same object.
RectTransform* Place(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, &parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

RectTransform* WidgetBuilder::Backdrop(RectTransform& parent, float opacity) {
    RectTransform* rect = RectTransform::Create("Backdrop", &parent);
    rect->Stretch();
    // No sprite is set, so the image is a flat black fill; an opacity of 0.6 lets 40% of what lies
    // below show through.
    rect->GetGameObject().AddComponent<Image>()->SetColor(Color(0, 0, 0, opacity));
    return rect;
}

Image* WidgetBuilder::Picture(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                              std::string_view sprite, Color color) {
    auto* image = Place(name, parent, position, size)->GetGameObject().AddComponent<Image>();
    const Sprite* picture = Sprites::Get(sprite);
    image->SetSprite(picture);
    // Slicing keeps the sprite's corners at their own size when the rect is wide or tall. A null
    // sprite or one without borders stays with the default image type.
    if (picture && !picture->border.IsZero()) image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
}

Text* WidgetBuilder::Label(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                           float fontSize, Color color) {
    auto* text = Place(name, parent, position, size)->GetGameObject().AddComponent<Text>();
    text->SetFontSize(fontSize);
    // Text too long for its box may shrink to half the asked size and no further: a 40 label goes
    // down to 20.
    text->SetBestFit(true, fontSize * 0.5f);
    text->SetColor(color);
    return text;
}

Button* WidgetBuilder::TextButton(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                                  std::string_view text, Color color) {
    Image* face = Picture(name, parent, position, size, "button", color);
    auto* button = face->GetGameObject().AddComponent<Button>();
    RectTransform& rect = *face->GetGameObject().GetComponent<RectTransform>();
    // The label is sized from the button: 300 by 100 gives a 260 by 80 label at font size 45. It
    // must stay the first child, since LabelOf looks there.
    Text* label = Label("Label", rect, Vector2::Zero(), size - Vector2(40, 20), size.y * 0.45f, Color::White());
    // The same margins as insets, 20 at the sides and 10 above and below, tie the label to the
    // button's rect.
    label->GetRectTransform().Stretch(Vector2(20, 10), Vector2(20, 10));
    label->SetText(text);
    label->SetOutline(Color(0, 0, 0, 0.35f), 3);
    return button;
}

Button* WidgetBuilder::PictureButton(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                                     std::string_view sprite, Color color) {
    Image* face = Picture(name, parent, position, size, sprite, color);
    return face->GetGameObject().AddComponent<Button>();
}

Text* WidgetBuilder::LabelOf(Button& button) {
    GameObject& object = button.GetGameObject();
    // A button from PictureButton is created without children and so gives null; callers that may
    // hold either kind must check.
    return object.ChildCount() > 0 ? object.Child(0)->GetComponent<Text>() : nullptr;
}
