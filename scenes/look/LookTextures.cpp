// scenes/look/LookTextures.cpp — drawing the look's textures pixel by pixel.
#include "scenes/look/LookTextures.h"

#include "scenes/look/LookMath.h"

#include "engine/math/Mathf.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <map>
#include <string>

namespace {

// Value noise that tiles over cellsX x cellsY cells.
float TiledNoise(float u, float v, int cellsX, int cellsY, uint32_t salt) {
    return LookMath::ValueNoise(u * static_cast<float>(cellsX), v * static_cast<float>(cellsY), [&](int i, int j) {
        return LookMath::Hash(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, salt);
    });
}

// The distance from the centre of the square, 0 there and 1 at the middle of an edge.
float Radius(float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) * 2; }

std::shared_ptr<Texture> MakeParticle(const std::string& name) {
    if (name == "softDisc") return ProceduralTexture::RadialDisc(64, Color::White(), 1.0f);
    if (name == "droplet") return ProceduralTexture::RadialDisc(32, Color::White(), 0.35f);
    if (name == "square") return std::make_shared<Texture>(4, 4, Color::White(), "square");
    if (name == "ring") {
        return ProceduralTexture::FromShade(64, 64, "ring", [](float u, float v) {
            const float r = Radius(u, v);
            const float a = Mathf::Clamp01(1 - Mathf::Abs(r - 0.78f) / 0.14f);
            return Color(1, 1, 1, a * a * (3 - 2 * a));
        });
    }
    if (name == "spark") {
        return ProceduralTexture::FromShade(64, 64, "spark", [](float u, float v) {
            const float x = Mathf::Abs(u - 0.5f) * 2, y = Mathf::Abs(v - 0.5f) * 2;
            const float star = Mathf::Clamp01(1 - Mathf::Min(x * 6 + y, y * 6 + x));
            const float core = Mathf::Clamp01(1 - Radius(u, v) * 2.5f);
            return Color(1, 1, 1, Mathf::Clamp01(star + core));
        });
    }
    if (name == "ribbon") {
        // A strip of paper twice as long as it is wide, with a fold across its middle.
        return ProceduralTexture::FromShade(16, 32, "ribbon", [](float u, float v) {
            const float inside = Mathf::Abs(u - 0.5f) < 0.3f && Mathf::Abs(v - 0.5f) < 0.46f ? 1.0f : 0.0f;
            const float fold = 1 - 0.25f * Mathf::Clamp01(1 - Mathf::Abs(v - 0.5f) * 12);
            return Color(fold, fold, fold, inside);
        });
    }
    if (name == "triangle") {
        // The base along the bottom, the point at the top.
        return ProceduralTexture::FromShade(32, 32, "triangle", [](float u, float v) {
            const float half = (1 - (v - 0.1f) / 0.8f) * 0.45f;
            const float inside = v > 0.1f && v < 0.9f && Mathf::Abs(u - 0.5f) < half ? 1.0f : 0.0f;
            return Color(1, 1, 1, inside);
        });
    }
    if (name == "streak") {
        // Across a ribbon (v), soft at both edges; the same all along it (u).
        return ProceduralTexture::FromShade(4, 32, "streak", [](float, float v) {
            const float a = Mathf::Clamp01(1 - Mathf::Pow(Mathf::Abs(v - 0.5f) * 2, 2.5f));
            return Color(1, 1, 1, a);
        });
    }
    if (name == "foam") {
        return ProceduralTexture::FromShade(64, 64, "foam", [](float u, float v) {
            const float r = Radius(u, v) + (TiledNoise(u, v, 6, 6, 3) - 0.5f) * 0.5f;
            const float a = Mathf::Clamp01((1 - r) * 3);
            return Color(1, 1, 1, a);
        });
    }
    return nullptr;
}

}  // namespace

const std::shared_ptr<Texture>& LookTextures::SlideWater() {
    static const std::shared_ptr<Texture> texture =
        ProceduralTexture::FromShade(128, 64, "SlideWater", [](float u, float v) {
            // Long streaks down the slide, a finer layer over them, and a few bright glints.
            const float streaks = TiledNoise(u, v, 20, 2, 1) * 0.6f + TiledNoise(u, v, 44, 3, 2) * 0.4f;
            // Thin bright lines where the streak noise crosses its middle: foam drawn out by the flow.
            const float foam = 1 - Mathf::Clamp01(Mathf::Abs(streaks - 0.5f) * 14);
            const float glint = Mathf::Clamp01((TiledNoise(u, v, 40, 6, 3) - 0.8f) * 6);
            const float value = 0.72f + 0.18f * streaks + 0.35f * foam * foam + 0.2f * glint;
            return Color(Mathf::Min(value, 1.0f), Mathf::Min(value + 0.03f, 1.0f), 1, 1);
        });
    return texture;
}

const std::shared_ptr<Texture>& LookTextures::Ripples() {
    static const std::shared_ptr<Texture> texture =
        ProceduralTexture::FromShade(128, 128, "Ripples", [](float u, float v) {
            const float n = TiledNoise(u, v, 8, 8, 5) * 0.6f + TiledNoise(u, v, 16, 16, 6) * 0.4f;
            // Bright rims where the noise crosses its middle: the look of light caught on ripples.
            const float band = 1 - Mathf::Clamp01(Mathf::Abs(n - 0.5f) * 9);
            const float value = 0.84f + 0.1f * n + 0.16f * band;
            return Color(Mathf::Min(value, 1.0f), Mathf::Min(value, 1.0f), 1, 1);
        });
    return texture;
}

const std::shared_ptr<Texture>& LookTextures::Checks() {
    static const std::shared_ptr<Texture> texture = [] {
        auto t = ProceduralTexture::Checker(64, 16, 16, 4, Color::White(), Color(0.08f, 0.08f, 0.1f));
        t->SetFilterMode(TextureFilter::Bilinear);
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture> LookTextures::Particle(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> made;
    const auto found = made.find(name);
    if (found != made.end()) return found->second;
    std::shared_ptr<Texture> texture = MakeParticle(std::string(name));
    if (texture) made.emplace(std::string(name), texture);
    return texture;
}
