// engine/ui/AtlasPage.cpp — shelf packing and pixel writes.
#include "engine/ui/AtlasPage.h"

#include <cstring>

AtlasPage::AtlasPage(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}

bool AtlasPage::Allocate(int w, int h, int& x, int& y) {
    const int needW = w + gutter;
    const int needH = h + gutter;
    if (needW > width || needH > height) return false;
    // The first shelf that is tall enough without wasting more than half of it.
    for (Shelf& shelf : shelves) {
        if (needH <= shelf.height && needH * 2 >= shelf.height && shelf.x + needW <= width) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += needW;
            return true;
        }
    }
    if (nextShelfY + needH > height) return false;
    shelves.push_back({nextShelfY, needH, needW});
    x = 0;
    y = nextShelfY;
    nextShelfY += needH;
    return true;
}

void AtlasPage::CopyIn(int x, int y, int w, int h, const uint8_t* rgba) const {
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels[(static_cast<size_t>(y + row) * width + x) * 4], rgba + static_cast<size_t>(row) * w * 4,
                    static_cast<size_t>(w) * 4);
    }
}

void AtlasPage::Write(int x, int y, int w, int h, const uint8_t* rgba) {
    // What waits to be painted goes first, so a later write over the same place stays on top.
    PaintPending();
    CopyIn(x, y, w, h, rgba);
    ++version;
}

void AtlasPage::WriteLater(int x, int y, int w, int h, Painter paint) {
    pending.push_back({x, y, w, h, std::move(paint)});
    ++version;
}

void AtlasPage::PaintNow() const {
    std::vector<uint8_t> rgba;
    for (const Pending& p : pending) {
        rgba.assign(static_cast<size_t>(p.w) * p.h * 4, 0);
        p.paint(rgba);
        CopyIn(p.x, p.y, p.w, p.h, rgba.data());
    }
    pending.clear();
}
