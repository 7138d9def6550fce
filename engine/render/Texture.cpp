// engine/render/Texture.cpp — pixel storage and look-ups.
#include "engine/render/Texture.h"

#include "engine/math/Mathf.h"
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rounds half away from zero as std::lround does (exact for a float in 0 ... 255 once widened),
// without the library call: painting textures at start-up converts millions of channels.
uint8_t ToByte(float v) {
    const float scaled = Mathf::Clamp01(v) * 255.0f;
    return scaled > 0 ? static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5)) : 0;
}

}  // namespace

Texture::Texture(int w, int h, Color fill, std::string textureName)
    : name(std::move(textureName)), id(GpuResources::NextId()), width(std::max(1, w)), height(std::max(1, h)) {
    // The fill's bytes once, then copied to every pixel.
    const uint8_t bytes[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], bytes, 4);
}

Texture::Texture(int w, int h, Painter paint, std::string textureName)
    : name(std::move(textureName)), id(GpuResources::NextId()), width(std::max(1, w)), height(std::max(1, h)),
      painter(std::move(paint)) {}

Texture::~Texture() { GpuResources::Released(id); }

void Texture::PaintNow() const {
    // Taken first: the painter writes through SetPixel, which settles again.
    const Painter paint = std::move(painter);
    painter = nullptr;
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    paint(const_cast<Texture&>(*this));
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    Settle();
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    Settle();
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
    // Cleared, and only made when read: a render target's pixels live on the GPU.
    pixels = {};
    painter = [](Texture&) {};
    ++version;
}
