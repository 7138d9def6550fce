// engine/ui/Text.cpp — text layout for the rectangle, best fit, and glyph quads.
#include "engine/ui/Text.h"

#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Keeps a label's text decoded to code points, lays it out only when something relevant has
// changed, and turns the placed glyphs into quads. Setters that alter line breaks or sizes mark
// the layout dirty; EnsureLayout rebuilds it on the next read, and also when the rectangle's size
// or the font differs. Populate draws from that cached layout, while preferred sizes are measured
// into a second result so that asking for them leaves the drawn one intact. The slack here lets a
// text that exactly fills its rectangle count as fitting despite float rounding.
constexpr float fitSlack = 0.01f;
// Room every text keeps from its creation for its characters and their layout: a count or a
// time that gains a digit mid-race then takes nothing from the heap.
constexpr size_t reservedCharacters = 24;
constexpr size_t reservedLines = 2;

void Reserve(TextLayoutResult& layout) {
    layout.glyphs.reserve(reservedCharacters);
    layout.lines.reserve(reservedLines);
}

bool Fits(const TextLayoutResult& r, Vector2 size) {
    return r.width <= size.x + fitSlack && r.height <= size.y + fitSlack;
}

}  // namespace

Text::Text() : Graphic(false) {
    text.reserve(reservedCharacters);
    codepoints.reserve(reservedCharacters);
    Reserve(layout);
    Reserve(measure);
}

void Text::SetText(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    // The code points must follow every change of the string: layout and measuring read only them.
    DecodeUtf8(text, codepoints);
    MarkDirty();
}

void Text::SetFontSize(float value) {
    // The floor of 1 keeps the size positive, as PixelsAt divides by it; SetBestFit floors its
    // minimum for the same reason.
    value = std::max(1.0f, value);
    if (value == fontSize) return;
    fontSize = value;
    MarkDirty();
}

void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    // Alignment is applied while drawing, from the finished line widths and block height, so the
    // layout stays valid and is not marked dirty.
    horizontal = h;
    vertical = v;
}

void Text::SetWrap(bool value) {
    if (value == wrap) return;
    wrap = value;
    MarkDirty();
}

void Text::SetBestFit(bool value, float minimumSize) {
    bestFit = value;
    minimumFontSize = std::max(1.0f, minimumSize);
    MarkDirty();
}

void Text::SetLineSpacing(float value) {
    if (value == lineSpacing) return;
    lineSpacing = value;
    MarkDirty();
}

void Text::SetOutline(const Color& color, float width) {
    // Outline and shadow are read at drawing and take no part in layout or best fit, so they may
    // reach past a rectangle that the letters fit.
    outlineColor = color;
    outlineWidth = std::max(0.0f, width);
}

void Text::SetShadow(const Color& color, Vector2 offset) {
    shadowColor = color;
    shadowOffset = offset;
}

void Text::SetFont(Font* value) {
    font = value;
    MarkDirty();
}

Font* Text::GetFont() const { return font ? font : Fonts::Default(); }

float Text::PreferredWidth() const {
    Font* f = GetFont();
    if (!f) return 0;
    // A negative width means not measured since the last change. The font is compared too, because
    // the default one is looked up on each call and may differ without a setter running.
    if (preferredWidth >= 0 && preferredWidthFont == f) return preferredWidth;
    LayoutText(*f, codepoints, fontSize, Mathf::Infinity, lineSpacing, measure);
    preferredWidth = measure.width;
    preferredWidthFont = f;
    return preferredWidth;
}

float Text::PreferredHeightForWidth(float width) const {
    Font* f = GetFont();
    if (!f) return 0;
    // Overwrites the measuring result shared with PreferredWidth, which is harmless because that
    // method keeps its width in a separate field.
    LayoutText(*f, codepoints, fontSize, wrap ? width : Mathf::Infinity, lineSpacing, measure);
    return measure.height;
}

float Text::PreferredHeight() const { return PreferredHeightForWidth(GetRectTransform().GetRect().width); }

float Text::ResolvedFontSize() const {
    EnsureLayout(GetRectTransform().GetRect().Size());
    return layout.fontSize;
}

const TextLayoutResult& Text::Layout() const {
    EnsureLayout(GetRectTransform().GetRect().Size());
    return layout;
}

void Text::EnsureLayout(Vector2 rectSize) const {
    Font* f = GetFont();
    // Layout depends on the rectangle's size but not its position, so a label that merely moves
    // reuses its glyphs.
    if (!isDirty && rectSize == layoutRectSize && f == layoutFont) return;
    isDirty = false;
    layoutRectSize = rectSize;
    layoutFont = f;
    if (!f) {
        layout.Clear();
        return;
    }
    const float maxWidth = wrap ? rectSize.x : Mathf::Infinity;
    LayoutText(*f, codepoints, fontSize, maxWidth, lineSpacing, layout);
    // The set size is tried first, so a text that already fits is never shrunk, and a minimum at
    // or above that size leaves nothing to search.
    if (!bestFit || Fits(layout, rectSize) || minimumFontSize >= fontSize) return;
    // The largest whole size from the minimum up that fits; the minimum when none does.
    int lo = static_cast<int>(std::ceil(minimumFontSize));
    int hi = static_cast<int>(std::ceil(fontSize)) - 1;
    int best = lo;
    // Binary search, relying on a smaller size fitting whenever a larger one does. With minimum 10
    // and size 48 the range is 10 to 47: 28 is tried first, and if it fits, 38 is next.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        LayoutText(*f, codepoints, float(mid), maxWidth, lineSpacing, layout);
        if (Fits(layout, rectSize)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may be one that failed, so the winner is laid out again; this also
    // leaves its size in layout.fontSize for drawing.
    LayoutText(*f, codepoints, float(best), maxWidth, lineSpacing, layout);
}

Text::PixelSizes Text::PixelsAt(float size, float canvasScale) const {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * canvasScale)));
    // Taken from the rounded pixel size, not the canvas scale, so quads match the glyph images.
    // Size 20 at scale 1.33 gives 26.6, rounded to 27 pixels, hence 1.35 pixels per unit; an
    // outline of 2 units is then 2.7, rounded to 3. A nonzero outline never rounds away to
    // nothing.
    const float perUnit = pixelSize / size;
    const int outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * perUnit))) : 0;
    return {pixelSize, outline, perUnit};
}

void Text::WarmUpGlyphs(float canvasScale) const {
    Font* f = GetFont();
    if (!f) return;
    // With best fit on, the size comes from the current text and rectangle, so set both before
    // warming up; a different resolved size later needs other images.
    const PixelSizes pixels = PixelsAt(ResolvedFontSize(), canvasScale);
    auto warm = [&](char32_t c) {
        const Font::Glyph& glyph = f->GetGlyph(c);
        f->Image(glyph, pixels.size, 0);
        // Plain and outlined letters are separate images, and Populate asks for both when there is
        // an outline.
        if (pixels.outline > 0) f->Image(glyph, pixels.size, pixels.outline);
    };
    for (char32_t c : std::u32string_view(U"0123456789+-:.,%x")) warm(c);
    if (!isWarmingUpLetters) return;
    for (char32_t c = U'A'; c <= U'Z'; ++c) warm(c);
    for (char32_t c = U'a'; c <= U'z'; ++c) warm(c);
    for (char32_t c : std::u32string_view(U" ()")) warm(c);
}

void Text::Populate(UiMesh& mesh, const GraphicContext& context) const {
    const Rect& rect = context.rect;
    EnsureLayout(rect.Size());
    Font* f = layoutFont;
    if (!f || layout.glyphs.empty()) return;
    const float size = layout.fontSize;
    const PixelSizes pixels = PixelsAt(size, context.canvasScale);
    const int pixelSize = pixels.size, outlinePixels = pixels.outline;
    const float pixelsPerUnit = pixels.perUnit;

    // Y grows upwards, so the block hangs down from its top edge. A block 40 high centred in a
    // rectangle 100 high starts 20 above the middle.
    float top = rect.YMax();
    if (vertical == VerticalAlignment::Middle) top = rect.Center().y + layout.height * 0.5f;
    if (vertical == VerticalAlignment::Bottom) top = rect.YMin() + layout.height;

    auto pass = [&](int outline, Vector2 offset, Color color) {
        if (color.a <= 0) return;
        for (size_t k = 0; k < layout.lines.size(); ++k) {
            const TextLine& line = layout.lines[k];
            const float baseline = top - k * layout.lineHeight - f->Ascent() * size + offset.y;
            float x = rect.x + offset.x;
            // Each line is aligned by its own width, without trailing spaces. A line of 140 in a
            // rectangle of 100 shifts by -20 and spills equally on both sides.
            if (horizontal == HorizontalAlignment::Center) x += (rect.width - line.width) * 0.5f;
            if (horizontal == HorizontalAlignment::Right) x += rect.width - line.width;
            for (size_t i = line.first; i < line.first + line.count; ++i) {
                const PlacedGlyph& g = layout.glyphs[i];
                const GlyphImage& img = f->Image(*g.glyph, pixelSize, outline);
                // A glyph without an image page draws nothing, yet its neighbours keep their
                // places because positions were fixed during layout.
                if (!img.page) continue;
                const float x0 = x + g.x + img.left / pixelsPerUnit;
                const float y1 = baseline + img.top / pixelsPerUnit;
                const float x1 = x0 + img.width / pixelsPerUnit;
                const float y0 = y1 - img.height / pixelsPerUnit;
                UiQuad q;
                q.p[0] = {x0, y0};
                q.p[1] = {x1, y0};
                q.p[2] = {x1, y1};
                q.p[3] = {x0, y1};
                q.uv[0] = {img.uv.u0, img.uv.v0};
                q.uv[1] = {img.uv.u1, img.uv.v0};
                q.uv[2] = {img.uv.u1, img.uv.v1};
                q.uv[3] = {img.uv.u0, img.uv.v1};
                mesh.Add(img.page, q, context.toPixels, color);
            }
        }
    };
    const Color fill = DrawColor(context.alpha);
    const float fade = fill.a;
    // Passes run back to front: shadow, outline, letters. The shadow uses the outlined images so
    // its shape matches the whole label, and the fill's alpha fades all three together.
    if (shadowOffset != Vector2::Zero()) {
        pass(outlinePixels, shadowOffset, shadowColor.WithAlpha(shadowColor.a * fade));
    }
    if (outlinePixels > 0) pass(outlinePixels, Vector2::Zero(), outlineColor.WithAlpha(outlineColor.a * fade));
    pass(0, Vector2::Zero(), fill);
}
