// engine/ui/TextLayout.cpp — line breaking and glyph placement.
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace {

// Breaks text greedily in one forward scan per line, remembering the last space so that an
// overflowing word can be taken back and started again on the next line. Glyph positions are
// relative to their line, which leaves alignment to the caller. The result points at the font's
// own glyphs, so it is usable only while those stay in place.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

void LayoutText(Font& font, std::span<const char32_t> text, float fontSize, float maxWidth, float lineSpacing,
                TextLayoutResult& out) {
    out.Clear();
    out.fontSize = fontSize;
    out.lineHeight = font.LineHeight() * fontSize * lineSpacing;
    const size_t n = text.size();
    // Advance of each character in place, kerning included (reset at each line start).
    auto advanceOf = [&](size_t j, const Font::Glyph* previous) {
        const Font::Glyph& g = font.GetGlyph(text[j] == U'\t' ? U' ' : text[j]);
        const float kern = previous ? font.Kerning(*previous, g) : 0;
        return std::pair(&g, (g.advance + kern) * fontSize);
    };
    size_t i = 0;
    while (i < n) {
        const size_t lineStart = i;
        const size_t firstGlyph = out.glyphs.size();
        float x = 0;
        float widthToLastInk = 0;
        size_t breakAt = SIZE_MAX;  // index of the last space on this line
        size_t breakGlyphs = 0;
        float breakWidth = 0;
        const Font::Glyph* previous = nullptr;
        size_t j = i;
        size_t next = n;
        for (; j < n; ++j) {
            if (text[j] == U'\n') {
                next = j + 1;
                break;
            }
            const auto [g, advance] = advanceOf(j, previous);
            const bool space = IsSpace(text[j]);
            // Spaces never overflow a line, and the first character is always accepted, so even a
            // zero width makes progress.
            if (!space && x + advance > maxWidth && j > lineStart) {
                // With advances of 10 and a width of 35, "ab cd" overflows at c (30 + 10). The
                // line is cut back to the 2 glyphs before the space, 20 wide, and the next starts
                // at c, skipping the space.
                if (breakAt != SIZE_MAX) {
                    out.glyphs.resize(firstGlyph + breakGlyphs);
                    widthToLastInk = breakWidth;
                    next = breakAt + 1;
                } else {
                    next = j;
                }
                break;
            }
            if (space) {
                // Later spaces replace earlier ones, so each line takes as many words as fit. The
                // saved width ends at the last visible letter, even after several spaces.
                breakAt = j;
                breakGlyphs = out.glyphs.size() - firstGlyph;
                breakWidth = widthToLastInk;
            }
            out.glyphs.push_back({g, x});
            x += advance;
            if (!space) widthToLastInk = x;
            previous = g;
        }
        if (j >= n) next = n;
        out.lines.push_back({firstGlyph, out.glyphs.size() - firstGlyph, widthToLastInk});
        out.width = std::max(out.width, widthToLastInk);
        i = next;
    }
    // A closing line break opens one more (empty) line.
    if (n > 0 && text[n - 1] == U'\n') out.lines.push_back({out.glyphs.size(), 0, 0});
    // Empty text has no lines and so no height.
    out.height = out.lines.size() * out.lineHeight;
}
