// engine/render/ProceduralTexture.h — textures made from code: gradients, stripes, checkers,
// tileable noise and soft discs (blob shadows, particles, glows). Sizes in pixels.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Gradient.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ProceduralTexture {
public:
    // Each pixel `shade(u, v)` at its centre, painted when the texture is first read.
    static std::shared_ptr<Texture> FromShade(int width, int height, std::string name,
                                              std::function<Color(float u, float v)> shade);
    // The gradient along v (bottom to top) when vertical, else along u.
    static std::shared_ptr<Texture> LinearGradient(int width, int height, const Gradient& gradient, bool vertical = true);
    // `count` stripes of a then b across u (or v when vertical); slant shears them by that
    // many stripe widths over the height, for candy-cane tubes.
    static std::shared_ptr<Texture> Stripes(int width, int height, Color a, Color b, int count, bool vertical = false,
                                            float slant = 0);
    static std::shared_ptr<Texture> Checker(int width, int height, int cellsX, int cellsY, Color a, Color b);
    // Smooth value noise that tiles, `cells` lumps across; mixes a (low) to b (high).
    static std::shared_ptr<Texture> Noise(int size, int cells, Color a, Color b, uint64_t seed = 1, int octaves = 3);
    // A disc filling the square: `color` at the centre fading to transparent at the rim;
    // softness is the share of the radius the fade takes (0 hard, 1 all the way in).
    static std::shared_ptr<Texture> RadialDisc(int size, Color color = Color::White(), float softness = 0.6f);
};
