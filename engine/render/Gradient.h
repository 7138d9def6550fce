// engine/render/Gradient.h — a colour ramp over 0..1 from colour keys and alpha keys, for
// particle colour over life and trail colours.
#pragma once

#include "engine/math/Color.h"

#include <vector>

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    // Opaque white everywhere.
    Gradient() = default;
    // From one colour (alpha included) at 0 to another at 1.
    Gradient(Color start, Color end);
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Linear between keys, held before the first and after the last; does not allocate.
    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};
