// engine/ui/Font.h — a typeface for the interface (SDL2_ttf): metrics per unit of font size
// for layout, and glyph pictures rasterised on demand into atlas pages, one set per pixel
// size and outline width. A chain of faces: glyphs the main face lacks come from the next
// face that has them, else from a replacement mark.
#pragma once

#include "engine/ui/AtlasPage.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

// A glyph's picture: offsets in pixels of its bitmap from the pen on the baseline.
struct GlyphImage {
    const AtlasPage* page = nullptr;  // null for blank glyphs (spaces)
    UvRect uv;
    float left = 0;  // bitmap's left edge right of the pen
    float top = 0;   // bitmap's top edge above the baseline
    int width = 0;
    int height = 0;
};

class Font {
public:
    // Metrics and the face that draws a character, advance per unit of font size.
    struct Glyph {
        char32_t codepoint;  // the character drawn (the replacement when none has it)
        uint8_t face;
        float advance;
    };

    // Opens the faces in order, skipping those that fail; null when none opens.
    static std::unique_ptr<Font> Open(const std::vector<std::string>& paths);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return faces.front().path; }
    // Per unit of font size: height above the baseline, depth below it, baseline to baseline.
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineHeight() const { return lineHeight; }

    const Glyph& GetGlyph(char32_t codepoint);
    // Extra advance between two glyphs, per unit of font size.
    float Kerning(const Glyph& previous, const Glyph& next);
    // The glyph's picture at a pixel size, with an outline grown by `outline` pixels (0: none).
    const GlyphImage& Image(const Glyph& glyph, int pixelSize, int outline);

    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages; }

private:
    struct Face {
        std::string path;
        _TTF_Font* metrics = nullptr;               // opened at the reference size
        std::map<int, _TTF_Font*> sized;            // opened per pixel size
    };
    static constexpr int referenceSize = 128;

    Font() = default;
    _TTF_Font* Sized(Face& face, int pixelSize);
    GlyphImage Rasterise(const Glyph& glyph, int pixelSize, int outline);
    GlyphImage Store(const std::vector<uint8_t>& alpha, int w, int h, float left, float top);

    std::vector<Face> faces;
    float ascent = 0.8f;
    float descent = 0.2f;
    float lineHeight = 1;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, GlyphImage> images;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<uint8_t> scratch;
};
