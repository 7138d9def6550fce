// scenes/look/LookMath.h — the small helpers the procedural look is drawn with: a smooth step, a
// lattice hash with its value noise, and a seeded generator for picks that must come out the
// same on every run (a prop's colours, a grove's trees).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <cstdint>
#include <vector>

namespace LookMath {

// 0 below edge0, 1 above edge1, an S-curve between.
inline float Smoothstep(float edge0, float edge1, float x) {
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A lattice point's hash, in 0 .. 1.
inline float Hash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ salt * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in 0 .. 1; `at(i, j)` gives the lattice values (so callers can tile them).
template <class At>
float ValueNoise(float x, float y, At at) {
    const int ix = Mathf::FloorToInt(x), iy = Mathf::FloorToInt(y);
    const float sx = Smoothstep(0, 1, x - static_cast<float>(ix)), sy = Smoothstep(0, 1, y - static_cast<float>(iy));
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(at(ix, iy), at(ix + 1, iy), sx),
                                Mathf::LerpUnclamped(at(ix, iy + 1), at(ix + 1, iy + 1), sx), sy);
}

// Xorshift picks from a seed.
class Picks {
public:
    explicit Picks(uint32_t seed) : state(seed * 0x9E3779B9u + 0x632BE5ABu) {}
    // In [0, 1).
    float Value() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Value(); }
    // A whole number from a to b, both included.
    int Between(int a, int b) { return a + static_cast<int>(Value() * static_cast<float>(b - a + 1)); }
    Color From(const std::vector<Color>& palette) {
        return palette[static_cast<size_t>(Value() * static_cast<float>(palette.size())) % palette.size()];
    }

private:
    uint32_t state;
};

}  // namespace LookMath
