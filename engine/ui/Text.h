// engine/ui/Text.h — a text label: UTF-8 text in the interface font, aligned in its
// rectangle, wrapped at its width, optionally shrunk to fit, with an outline and a drop
// shadow for legibility over the 3D scene. Sizes in canvas units.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

class Text final : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    // Cheap when the text is unchanged, so counters may set it every frame.
    void SetText(std::string_view value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    HorizontalAlignment GetHorizontalAlignment() const { return horizontal; }
    VerticalAlignment GetVerticalAlignment() const { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    // Breaks lines at the rectangle's width (on by default); off, lines run past it.
    bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    // Shrinks the font (not below the minimum) until the text fits the rectangle.
    bool BestFit() const { return bestFit; }
    void SetBestFit(bool value, float minimumSize = 10);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);

    // An outline of this width (canvas units, 0: none) drawn behind the letters.
    void SetOutline(const Color& color, float width);
    Color OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    // A copy of the letters (and outline) at this offset (canvas units) behind them.
    void SetShadow(const Color& color, Vector2 offset);
    Color ShadowColor() const { return shadowColor; }
    Vector2 ShadowOffset() const { return shadowOffset; }

    // The font; null (the default) uses the interface font.
    void SetFont(Font* value);
    Font* GetFont() const;

    // Width of the widest line without wrapping, and the height at the current width
    // (wrapped when wrapping is on), at the set font size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float PreferredHeightForWidth(float width) const;
    // The font size used after best fit, for the current rectangle.
    float ResolvedFontSize() const;
    // The laid-out lines for the current rectangle (glyph x relative to each line start).
    const TextLayoutResult& Layout() const;

    void Populate(UiMesh& mesh, const GraphicContext& context) const override;
    // Rasterises, ahead of their first showing, the glyphs a changing count or time is written
    // in (digits and signs) at this text's size on a canvas of this scale. For a loading screen:
    // a glyph first met mid-race is rasterised on that frame. Its own text is left to its first
    // drawing, so the atlas holds no glyphs of screens that never show.
    void WarmUpGlyphs(float canvasScale) const;
    // Has the warm-up rasterise the Latin letters, space and brackets too, for a text set mid-race
    // to words drawn at random (the opponents' nicknames and types).
    void SetWarmsUpLetters(bool value) { isWarmingUpLetters = value; }

private:
    // The glyphs' pixel size, the outline's width in pixels, and pixels per canvas unit, for a
    // font size on a canvas of this scale.
    struct PixelSizes {
        int size;
        int outline;
        float perUnit;
    };
    PixelSizes PixelsAt(float size, float canvasScale) const;
    void EnsureLayout(Vector2 rectSize) const;
    void MarkDirty() {
        isDirty = true;
        preferredWidth = -1;
    }

    std::string text;
    std::vector<char32_t> codepoints;
    float fontSize = 48;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = true;
    bool bestFit = false;
    float minimumFontSize = 10;
    float lineSpacing = 1;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    Color shadowColor = Color(0, 0, 0, 0.5f);
    Vector2 shadowOffset;
    Font* font = nullptr;

    mutable TextLayoutResult layout;
    mutable TextLayoutResult measure;
    mutable Vector2 layoutRectSize = Vector2(-1, -1);
    mutable Font* layoutFont = nullptr;
    // The width of one unbroken line, kept until the text or its look changes: labels ask for
    // it on every refresh.
    mutable float preferredWidth = -1;
    mutable Font* preferredWidthFont = nullptr;
    mutable bool isDirty = true;
    bool isWarmingUpLetters = false;
};
