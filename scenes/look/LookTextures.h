// scenes/look/LookTextures.h — the textures of the world's look, made once from code: the slide's
// flowing water, the pool's and the sea's ripples, the finish banner, and the particle shapes
// ("softDisc", "droplet", "ring", "spark", "square", "foam", and
// "streak" for ribbons).
#pragma once

#include <memory>
#include <string_view>

class Texture;

class LookTextures {
public:
    // Streaks stretched along v (the slide's length) on white, to be tinted.
    static const std::shared_ptr<Texture>& SlideWater();
    // Soft round ripples on white, tiling.
    static const std::shared_ptr<Texture>& Ripples();
    // Black-and-white checks for the finish banner.
    static const std::shared_ptr<Texture>& Checks();
    // A particle shape by name; null for an unknown name.
    static std::shared_ptr<Texture> Particle(std::string_view name);
};
