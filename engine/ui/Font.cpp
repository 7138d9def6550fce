// engine/ui/Font.cpp — faces, metrics, rasterising and outlining glyphs.
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace {

// Opens a chain of font files through SDL_ttf, answers layout questions from one 128-pixel copy of
// each face, and draws glyph pictures into atlas pages on demand. GetGlyph comes first: the Glyph
// it returns carries the face index and drawn character that Kerning and Image rely on. On a cache
// miss Image runs Rasterise, which gets the face at the wanted size from Sized, trims and perhaps
// dilates the bitmap, and hands it to Store for packing. Glyphs, sized faces and pictures are kept
// until the Font is destroyed, so memory grows with each new size and outline width.
bool EnsureTtf() {
    // The static keeps the first result, so a failed start is logged once and not retried.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("Font: SDL_ttf could not start: {}", TTF_GetError());
        return false;
    }();
    return ready;
}

constexpr char32_t replacementMarks[] = {0xFFFD, U'?'};
constexpr int maxPixelSize = 400;
constexpr int maxOutline = 24;

// Grows an alpha bitmap by `radius` pixels on every side, with an anti-aliased rim.
void Dilate(const std::vector<uint8_t>& in, int w, int h, int radius, std::vector<uint8_t>& out) {
    const int ow = w + 2 * radius, oh = h + 2 * radius;
    out.assign(static_cast<size_t>(ow) * oh, 0);
    const int reach = radius + 1;
    std::vector<float> weights(static_cast<size_t>((2 * reach + 1) * (2 * reach + 1)));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float d = std::sqrt(float(dx * dx + dy * dy));
            // Full weight inside the disc, fading over one pixel at the rim. With radius 2,
            // distances 0 and 1 give 1, distance 2 gives 0.5 and distance 3 gives 0.
            weights[(dy + reach) * (2 * reach + 1) + dx + reach] = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t a = in[static_cast<size_t>(y) * w + x];
            if (a == 0) continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int oy = y + radius + dy;
                if (oy < 0 || oy >= oh) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int ox = x + radius + dx;
                    if (ox < 0 || ox >= ow) continue;
                    const float wgt = weights[(dy + reach) * (2 * reach + 1) + dx + reach];
                    const auto v = static_cast<uint8_t>(a * wgt + 0.5f);
                    uint8_t& o = out[static_cast<size_t>(oy) * ow + ox];
                    // Discs of neighbouring pixels overlap; taking the strongest value instead of
                    // a sum keeps the rim's fade and cannot overflow a byte.
                    o = std::max(o, v);
                }
            }
        }
    }
}

}  // namespace

std::unique_ptr<Font> Font::Open(const std::vector<std::string>& paths) {
    if (paths.empty() || !EnsureTtf()) return nullptr;
    std::unique_ptr<Font> font(new Font());
    for (const std::string& path : paths) {
        TTF_Font* f = TTF_OpenFont(path.c_str(), referenceSize);
        if (f) font->faces.push_back({path, f, {}});
    }
    if (font->faces.empty()) return nullptr;
    TTF_Font* main = font->faces.front().metrics;
    font->ascent = float(TTF_FontAscent(main)) / referenceSize;
    // SDL_ttf reports descent as negative below the baseline; the sign is turned so Descent() is a
    // positive depth.
    font->descent = float(-TTF_FontDescent(main)) / referenceSize;
    font->lineHeight = float(std::max(TTF_FontLineSkip(main), TTF_FontHeight(main))) / referenceSize;
    return font;
}

Font::~Font() {
    for (Face& face : faces) {
        for (auto& [size, f] : face.sized) TTF_CloseFont(f);
        TTF_CloseFont(face.metrics);
    }
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    Glyph glyph{codepoint, 0, 0};
    auto provides = [&](char32_t cp, uint8_t& faceIndex) {
        for (size_t i = 0; i < faces.size(); ++i) {
            if (TTF_GlyphIsProvided32(faces[i].metrics, cp)) {
                faceIndex = static_cast<uint8_t>(i);
                return true;
            }
        }
        return false;
    };
    // If no face has a replacement mark either, the glyph stays '?' on face 0, so the face index
    // is valid in every case.
    if (!provides(codepoint, glyph.face)) {
        glyph.codepoint = U'?';
        glyph.face = 0;
        for (char32_t mark : replacementMarks) {
            if (provides(mark, glyph.face)) {
                glyph.codepoint = mark;
                break;
            }
        }
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (codepoint != U'\n' && TTF_GlyphMetrics32(faces[glyph.face].metrics, glyph.codepoint, &minx, &maxx, &miny, &maxy,
                                                 &advance) == 0) {
        // An advance of 64 at the 128-pixel reference becomes 0.5, which is 10 pixels at font size
        // 20. A newline, or a glyph whose metrics fail, keeps advance 0.
        glyph.advance = float(advance) / referenceSize;
    }
    // Keyed by the character asked for, not the one drawn, so a missing character is searched for
    // once. Map nodes do not move on rehash, so the returned reference lasts as long as the font.
    return glyphs.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(const Glyph& previous, const Glyph& next) {
    if (previous.face != next.face) return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(faces[next.face].metrics, previous.codepoint, next.codepoint)) /
           referenceSize;
}

_TTF_Font* Font::Sized(Face& face, int pixelSize) {
    if (auto it = face.sized.find(pixelSize); it != face.sized.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(face.path.c_str(), pixelSize);
    // A failed open is stored as null too, so the file is not tried again for that size.
    face.sized.emplace(pixelSize, f);
    return f;
}

const GlyphImage& Font::Image(const Glyph& glyph, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    outline = std::clamp(outline, 0, maxOutline);
    // Packs the fields without overlap: 21 bits of code point, 8 of face, 11 of pixel size, then
    // the outline. The clamps above must come first, and a size limit of 2048 or more would spill
    // into the outline bits.
    const uint64_t key = uint64_t(glyph.codepoint) | (uint64_t(glyph.face) << 21) | (uint64_t(pixelSize) << 29) |
                         (uint64_t(outline) << 40);
    if (auto it = images.find(key); it != images.end()) return it->second;
    return images.emplace(key, Rasterise(glyph, pixelSize, outline)).first->second;
}

GlyphImage Font::Rasterise(const Glyph& glyph, int pixelSize, int outline) {
    TTF_Font* f = Sized(faces[glyph.face], pixelSize);
    if (!f) return {};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, glyph.codepoint, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, glyph.codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    // The surface holds one line: the pen starts right of any overhang on the left, and the
    // baseline lies `ascent` rows down. Keep only the inked box.
    const int penX = std::max(0, -minx);
    const int baseline = TTF_FontAscent(f);
    SDL_LockSurface(surface);
    // The box starts inside out; if no pixel has ink, x1 stays below x0 and the glyph comes back
    // with a null page.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    GlyphImage image;
    if (x1 >= x0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // Must match the box exactly, since Store walks the whole vector. The buffer is a member
        // so its memory is reused between glyphs.
        scratch.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) scratch[static_cast<size_t>(y) * w + x] = alphaAt(x0 + x, y0 + y);
        }
        // With a baseline at row 20 and the first ink at row 6, top is 14. With minx -3 the pen is
        // at column 3, so ink in column 0 gives left -3.
        const float left = float(x0 - penX), top = float(baseline - y0);
        if (outline > 0) {
            std::vector<uint8_t> grown;
            Dilate(scratch, w, h, outline, grown);
            // The bitmap grew by the outline on each side, so its corner moves out by as much and
            // the letter stays put over the pen.
            image = Store(grown, w + 2 * outline, h + 2 * outline, left - outline, top + outline);
        } else {
            image = Store(scratch, w, h, left, top);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

GlyphImage Font::Store(const std::vector<uint8_t>& alpha, int w, int h, float left, float top) {
    int x = 0, y = 0;
    // Only the newest page is tried; when it is full a new one is opened and earlier pages are not
    // revisited.
    if (pages.empty() || !pages.back()->Allocate(w, h, x, y)) {
        pages.push_back(std::make_unique<AtlasPage>(1024, 1024));
        if (!pages.back()->Allocate(w, h, x, y)) return {};
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // Coverage goes into all four channels, which makes white premultiplied by its alpha.
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = alpha[i];
    AtlasPage& page = *pages.back();
    page.Write(x, y, w, h, rgba.data());
    const float pw = float(page.Width()), ph = float(page.Height());
    GlyphImage image;
    image.page = &page;
    // Bitmap rows run downwards while widget y runs up, so the lower row y + h comes first as the
    // v of the bottom edge.
    image.uv = {x / pw, (y + h) / ph, (x + w) / pw, y / ph};
    image.left = left;
    image.top = top;
    image.width = w;
    image.height = h;
    return image;
}
