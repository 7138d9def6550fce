// engine/ui/Sprite.h — a picture in an atlas page: its size in pixels, where it sits in the
// page, and the borders that stay unstretched when it is drawn 9-sliced.
#pragma once

#include "engine/ui/AtlasPage.h"

#include <string>

// Texture coordinates of a picture's corners: (u0, v0) its bottom-left, (u1, v1) its
// top-right. Rows run top-down in the page, so v0 is larger than v1.
struct UvRect {
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;

    float U(float s) const { return u0 + (u1 - u0) * s; }
    float V(float t) const { return v0 + (v1 - v0) * t; }
};

// Insets in pixels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::string name;
    const AtlasPage* page = nullptr;
    int width = 0;   // pixels
    int height = 0;
    int x = 0;       // top-left corner in the page, pixels
    int y = 0;
    UvRect uv;
    SpriteBorder border;
    // Pixels per canvas unit when drawn at its own size (and for its borders when sliced).
    float pixelsPerUnit = 1;

    // Alpha of the sprite's own pixel (column x from the left, row y from the top).
    uint8_t AlphaAt(int px, int py) const { return page->AlphaAt(x + px, y + py); }
};
