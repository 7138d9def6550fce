// publishing/WidgetBuilder.h — the few widget shapes the services' cards and dialogs, the
// no-connection message and the splash are made of: rounded boxes, labels, buttons and a
// full-screen backdrop. Positions are canvas units from the parent's centre.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

class Button;
class Image;
class RectTransform;
class Text;

class WidgetBuilder {
public:
    // A dark full-screen backdrop that catches every press meant for what lies below.
    static RectTransform* Backdrop(RectTransform& parent, float opacity);
    // An image of the named sprite (9-sliced when the sprite has borders).
    static Image* Picture(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                          std::string_view sprite, Color color);
    static Text* Label(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size, float fontSize,
                       Color color);
    // A rounded button with a label on it; the label is the button object's child.
    static Button* TextButton(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                              std::string_view text, Color color);
    // A button drawn as one sprite (a close cross, a star).
    static Button* PictureButton(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size,
                                 std::string_view sprite, Color color);
    // The label of a TextButton.
    static Text* LabelOf(Button& button);
};
