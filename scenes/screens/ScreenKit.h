// scenes/screens/ScreenKit.h — the look of the game's screens in one place: the palette, the text
// styles and the widgets every screen is assembled from (panels, labels, buttons, icons,
// view roots with their fades, popups with their dimmed backdrop). Canvas units of the
// 1080 x 1920 reference layout; positions are offsets from an anchor point of the parent.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

class Button;
class GameObject;
class Image;
class Prefab;
class RectTransform;

namespace Palette {
inline constexpr Color Ink = Color::FromRGBA8(11, 37, 69);          // outlines, text on panels
inline constexpr Color Sky = Color::FromRGBA8(52, 152, 255);        // backdrops
inline constexpr Color DeepSky = Color::FromRGBA8(24, 92, 210);
inline constexpr Color Green = Color::FromRGBA8(52, 199, 89);       // go: race, collect, resume
inline constexpr Color Orange = Color::FromRGBA8(255, 150, 20);     // the rewarded choice
inline constexpr Color Blue = Color::FromRGBA8(46, 139, 255);       // secondary buttons
inline constexpr Color Red = Color::FromRGBA8(255, 77, 109);        // leave, close
inline constexpr Color Gold = Color::FromRGBA8(255, 201, 60);
inline constexpr Color DeepGold = Color::FromRGBA8(240, 150, 20);
inline constexpr Color Silver = Color::FromRGBA8(213, 222, 232);
inline constexpr Color Bronze = Color::FromRGBA8(240, 162, 107);
inline constexpr Color Aqua = Color::FromRGBA8(79, 209, 255);
inline constexpr Color Panel = Color::FromRGBA8(255, 255, 255);
inline constexpr Color PanelTint = Color::FromRGBA8(232, 242, 255);
inline constexpr Color Shade = Color::FromRGBA8(11, 37, 69, 150);  // rows and pills over the scene
inline constexpr Color Dim = Color::FromRGBA8(5, 15, 35, 150);      // behind popups
}  // namespace Palette

// Sizes of the type scale.
namespace TypeSize {
inline constexpr float Title = 150;
inline constexpr float Heading = 96;
inline constexpr float Button = 76;
inline constexpr float Body = 56;
inline constexpr float Small = 44;
}  // namespace TypeSize

struct TextStyle {
    float size = TypeSize::Body;
    Color color = Color::White();
    Color outline = Palette::Ink;
    float outlineWidth = 0;
    bool shadow = false;
    HorizontalAlignment align = HorizontalAlignment::Center;

    // White with a dark outline and a drop shadow: legible over the 3D scene.
    static TextStyle OverScene(float size);
    // Dark, on the white panels.
    static TextStyle OnPanel(float size);
    TextStyle Aligned(HorizontalAlignment value) const;
    TextStyle Colored(const Color& value) const;
};

namespace Anchor {
inline constexpr Vector2 Center{0.5f, 0.5f};
inline constexpr Vector2 Top{0.5f, 1};
inline constexpr Vector2 Bottom{0.5f, 0};
inline constexpr Vector2 TopLeft{0, 1};
inline constexpr Vector2 TopRight{1, 1};
inline constexpr Vector2 Left{0, 0.5f};
inline constexpr Vector2 Right{1, 0.5f};
}  // namespace Anchor

class ScreenKit {
public:
    // A child stretched over its parent, with insets.
    static RectTransform* Fill(std::string name, RectTransform& parent, Vector2 insetMin = {}, Vector2 insetMax = {});
    // A child of `size` whose centre sits `position` away from the anchor point of the parent.
    static RectTransform* Place(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size);

    // Images: a named sprite tinted by `color`; the rounded sprites are drawn 9-sliced.
    static Image* AddImage(RectTransform& rect, std::string_view sprite, const Color& color);
    static Image* ImageAt(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                          std::string_view sprite, const Color& color);
    // A horizontal bar fill over a rounded track.
    static Image* Bar(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                      const Color& track, const Color& fill);

    static Text* AddText(RectTransform& rect, std::string_view text, const TextStyle& style);
    static Text* TextAt(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                        std::string_view text, const TextStyle& style);
    // A text filled from the text table by key whenever its view is shown.
    static Text* LocalizedAt(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                             std::string key, const TextStyle& style);

    // A big rounded button with a lip and shadow, its label from the text table (none when
    // the key is empty) and an optional icon on its left.
    static Button* MakeButton(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                              const Color& face, std::string labelKey, float labelSize = TypeSize::Button);
    // A round icon button (close, settings, pause).
    static Button* IconButton(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position, float size,
                              const Color& face);

    // A view's root: stretched over the canvas, with a widget group and a fader; inactive
    // until the view controller shows it.
    static RectTransform* ViewRoot(std::string name, RectTransform& canvas);
    // A popup's root (as ViewRoot) with its dimmed backdrop and a white panel of `size`;
    // returns the panel.
    static RectTransform* PopupPanel(RectTransform& popupRoot, Vector2 size);
    // A coloured pill over the scene with an icon at its left and a number at its right.
    static Text* CounterPill(std::string name, RectTransform& parent, Vector2 anchor, Vector2 position,
                             std::string_view icon, const Color& iconColor, RectTransform** iconRect = nullptr);

    // A button darker by this share (labels' outlines, lips).
    static Color Darker(const Color& color, float share = 0.35f);

    // Particle templates: a gold coin, a star, a soft spark.
    static const Prefab& CoinParticle();
    static const Prefab& StarParticle();
};
