// engine/render/ProceduralTexture.cpp — the pixel recipes.
#include "engine/render/ProceduralTexture.h"

#include "engine/math/Mathf.h"

#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns arithmetic on pixel positions into textures. FromShade is the base of the others: each
// hands it a function from u, v to a colour, which runs only when the pixels are needed, so the
// recipes capture copies, never references. Noise builds on Hash, Lattice and SmoothNoise, which
// depend on nothing but their arguments, so a seed repeats its picture. Counts and softness are
// clamped before capture, keeping later divisions and remainders away from zero.
uint32_t Hash(uint32_t x, uint32_t y, uint64_t seed) {
    uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^ seed;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h);
}

float Lattice(int x, int y, int period, uint64_t seed) {
    // A C++ remainder keeps the sign, so the period is added before the second one: with period 4,
    // x = -1 becomes 3 and x = 4 becomes 0.
    return (Hash(static_cast<uint32_t>(((x % period) + period) % period),
                 static_cast<uint32_t>(((y % period) + period) % period), seed) & 0xFFFF) / 65535.0f;
}

float SmoothNoise(float u, float v, int period, uint64_t seed) {
    const float fx = u * period, fy = v * period;
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    const float tx = Mathf::SmoothStep(0, 1, fx - x), ty = Mathf::SmoothStep(0, 1, fy - y);
    // The neighbour at x + 1 may be one past the last cell, and Lattice wraps it, which makes the
    // noise tile: at u = 0.95 with period 4, fx is 3.8 and points 3 and 0 blend.
    const float a = Mathf::LerpUnclamped(Lattice(x, y, period, seed), Lattice(x + 1, y, period, seed), tx);
    const float b = Mathf::LerpUnclamped(Lattice(x, y + 1, period, seed), Lattice(x + 1, y + 1, period, seed), tx);
    return Mathf::LerpUnclamped(a, b, ty);
}

}  // namespace

std::shared_ptr<Texture> ProceduralTexture::FromShade(int width, int height, std::string name,
                                                     std::function<Color(float u, float v)> shade) {
    // The shade is kept until the first read, so it must own what it uses.
    return std::make_shared<Texture>(width, height, Texture::Painter([shade = std::move(shade)](Texture& texture) {
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                const float u = (x + 0.5f) / texture.Width(), v = (y + 0.5f) / texture.Height();
                texture.SetPixel(x, y, shade(u, v));
            }
        }
    }), std::move(name));
}

std::shared_ptr<Texture> ProceduralTexture::LinearGradient(int width, int height, const Gradient& gradient,
                                                           bool vertical) {
    auto t = FromShade(width, height, "Gradient",
                       [gradient, vertical](float u, float v) { return gradient.Evaluate(vertical ? v : u); });
    t->SetWrapMode(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Texture> ProceduralTexture::Stripes(int width, int height, Color a, Color b, int count, bool vertical,
                                                    float slant) {
    count = std::max(1, count);
    return FromShade(width, height, "Stripes", [=](float u, float v) {
        const float along = vertical ? v : u;
        const float across = vertical ? u : v;
        const float phase = (along + slant * across / count) * count;
        // A cast alone would round a negative phase (from a negative slant) towards zero and
        // double the stripe there; floor takes -0.5 to -1, which gives b.
        return static_cast<int>(std::floor(phase)) % 2 == 0 ? a : b;
    });
}

std::shared_ptr<Texture> ProceduralTexture::Checker(int width, int height, int cellsX, int cellsY, Color a, Color b) {
    cellsX = std::max(1, cellsX);
    cellsY = std::max(1, cellsY);
    auto t = FromShade(width, height, "Checker", [=](float u, float v) {
        const int cx = static_cast<int>(u * cellsX), cy = static_cast<int>(v * cellsY);
        return (cx + cy) % 2 == 0 ? a : b;
    });
    return t;
}

std::shared_ptr<Texture> ProceduralTexture::Noise(int size, int cells, Color a, Color b, uint64_t seed, int octaves) {
    cells = std::max(1, cells);
    octaves = std::clamp(octaves, 1, 6);
    return FromShade(size, size, "Noise", [=](float u, float v) {
        float value = 0, weight = 0, amplitude = 1;
        for (int o = 0; o < octaves; ++o) {
            // Doubling the cells keeps each octave tiling. Three octaves weigh 1, 0.5 and 0.25,
            // and dividing by their sum, 1.75, brings the mix back to 0..1.
            value += SmoothNoise(u, v, cells << o, seed + o) * amplitude;
            weight += amplitude;
            amplitude *= 0.5f;
        }
        return Color::Lerp(a, b, value / weight);
    });
}

std::shared_ptr<Texture> ProceduralTexture::RadialDisc(int size, Color color, float softness) {
    softness = Mathf::Clamp(softness, 0.001f, 1.0f);
    auto t = FromShade(size, size, "RadialDisc", [=](float u, float v) {
        const float r = Vector2(u * 2 - 1, v * 2 - 1).Magnitude();
        // With softness 0.6 the fade starts at r = 0.4, is half done at 0.7 and ends at 1; the
        // square's corners lie beyond that.
        const float fade = 1 - Mathf::SmoothStep(0, 1, (r - (1 - softness)) / softness);
        return color.WithAlpha(color.a * Mathf::Clamp01(fade));
    });
    t->SetWrapMode(TextureWrap::Clamp);
    return t;
}
