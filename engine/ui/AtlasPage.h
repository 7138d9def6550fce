// engine/ui/AtlasPage.h — one texture's worth of RGBA pixels (premultiplied alpha) that
// sprites or glyphs are packed into, shelf by shelf. The renderer uploads a page again
// whenever its version changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class AtlasPage {
public:
    AtlasPage(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const {
        PaintPending();
        return pixels;
    }
    uint32_t Version() const { return version; }

    // Finds room for w x h pixels with a transparent gutter around them; false when full.
    bool Allocate(int w, int h, int& x, int& y);
    // Copies premultiplied RGBA rows (top row first) into the page and bumps the version.
    void Write(int x, int y, int w, int h, const uint8_t* rgba);
    // Fills w x h premultiplied RGBA pixels (top row first) into `rgba`.
    using Painter = std::function<void(std::vector<uint8_t>& rgba)>;
    // As Write, with pixels painted only when the page's pixels are first read (uploaded or
    // sampled): a run that never draws never paints them.
    void WriteLater(int x, int y, int w, int h, Painter paint);
    // Alpha of one pixel (0 .. 255), column x, row y from the top.
    uint8_t AlphaAt(int x, int y) const {
        PaintPending();
        return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }

private:
    struct Shelf {
        int y;
        int height;
        int x;
    };
    static constexpr int gutter = 2;
    struct Pending {
        int x, y, w, h;
        Painter paint;
    };
    void PaintPending() const {
        if (!pending.empty()) PaintNow();
    }
    void PaintNow() const;
    void CopyIn(int x, int y, int w, int h, const uint8_t* rgba) const;

    int width;
    int height;
    mutable std::vector<uint8_t> pixels;
    mutable std::vector<Pending> pending;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    uint32_t version = 1;
};
