// engine/ui/TextLayout.h — breaks text into lines and places its glyphs: greedy word wrap
// at spaces (a word longer than the line breaks between letters), explicit line breaks,
// and the size of the block. Canvas units; lines run down from the block's top.
#pragma once

#include "engine/ui/Font.h"

#include <span>
#include <vector>

struct PlacedGlyph {
    const Font::Glyph* glyph;
    float x;  // pen position from the line's start
};

struct TextLine {
    size_t first;  // index into the placed glyphs
    size_t count;
    float width;   // without trailing spaces
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // lines times the line height
    float lineHeight = 0;
    float fontSize = 0;

    void Clear() {
        glyphs.clear();
        lines.clear();
        width = height = lineHeight = fontSize = 0;
    }
};

// Lays out the characters at `fontSize`, wrapping at `maxWidth` (infinity: no wrapping).
// `lineSpacing` multiplies the font's line height. Reuses `out`'s memory.
void LayoutText(Font& font, std::span<const char32_t> text, float fontSize, float maxWidth, float lineSpacing,
                TextLayoutResult& out);
