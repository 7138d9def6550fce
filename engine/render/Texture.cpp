// engine/render/Texture.cpp — pixel storage and look-ups.
#include "engine/render/Texture.h"

#include "engine/math/Mathf.h"
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

Texture::Texture(int w, int h, Color fill, std::string textureName)
    : name(std::move(textureName)), id(GpuResources::NextId()), width(std::max(1, w)), height(std::max(1, h)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(x, y, fill);
}

Texture::~Texture() { GpuResources::Released(id); }

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

Color Texture::GetPixelBilinear(float u, float v) const {
    const float fx = u * width - 0.5f, fy = v * height - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        if (wrap == TextureWrap::Repeat) {
            x = ((x % width) + width) % width;
            y = ((y % height) + height) % height;
        }
        return GetPixel(x, y);
    };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

bool Texture::SetPixels(std::span<const Color> colors) {
    if (colors.size() != static_cast<size_t>(width) * height) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(x, y, colors[static_cast<size_t>(y) * width + x]);
    return true;
}

void Texture::Resize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    ++version;
}
