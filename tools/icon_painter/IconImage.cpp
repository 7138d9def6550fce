// tools/icon_painter/IconImage.cpp — the rounded square, its shadow and the scaling, over stb.
#include "tools/icon_painter/IconImage.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace {

// Share of the side left clear round the rounded square, its corner radius as a share of the
// square's side, and the shadow's drop and blur as shares of the side.
constexpr float Margin = 0.055f;
constexpr float CornerRadius = 0.22f;
constexpr float ShadowDrop = 0.012f;
constexpr float ShadowBlur = 0.03f;
constexpr float ShadowOpacity = 0.35f;

// Signed distance in pixels from (x, y) to the edge of a rounded square centred at (c, c)
// with half side h and corner radius r: negative inside.
float RoundedSquareDistance(float x, float y, float c, float h, float r) {
    const float qx = std::fabs(x - c) - (h - r);
    const float qy = std::fabs(y - c) - (h - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

std::optional<IconImage> IconImage::ReadPng(const std::filesystem::path& file) {
    IconImage image;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return std::nullopt;
    image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

bool IconImage::WritePng(const std::filesystem::path& file) const {
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

IconImage IconImage::RoundedSquare() const {
    IconImage out{width, height, std::vector<unsigned char>(rgba.size())};
    const float side = static_cast<float>(std::min(width, height));
    const float centre = side / 2;
    const float half = side * (0.5f - Margin);
    const float radius = 2 * half * CornerRadius;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cover = std::clamp(0.5f - RoundedSquareDistance(px, py, centre, half, radius), 0.0f, 1.0f);
            const float away = RoundedSquareDistance(px, py - side * ShadowDrop, centre, half, radius);
            const float fade = std::clamp(1 - std::max(away, 0.0f) / (side * ShadowBlur), 0.0f, 1.0f);
            const float shadow = ShadowOpacity * fade * fade * (1 - cover);
            const float alpha = cover + shadow;
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                // The picture over a black shadow: straight colour is the picture's share of the alpha.
                const float colour = alpha > 0 ? rgba[i + c] * cover / alpha : 0;
                out.rgba[i + c] = static_cast<unsigned char>(std::lround(colour));
            }
            out.rgba[i + 3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    return out;
}

IconImage IconImage::Scaled(int size) const {
    IconImage out{size, size, std::vector<unsigned char>(static_cast<size_t>(size) * size * 4)};
    stbir_resize_uint8_srgb(rgba.data(), width, height, 0, out.rgba.data(), size, size, 0, 4, 3, 0);
    return out;
}
