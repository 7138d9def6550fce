// engine/core/Random.cpp — xoshiro256** seeded through splitmix64: fast, well distributed,
// and the same sequence on every machine (unlike the standard distributions).
#include "engine/core/Random.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace {

struct RandomState {
    uint64_t seed = 0;
    uint64_t s[4] = {};
};

// Advances x by a fixed odd step and scrambles the result. The scrambling is one-to-one, so
// different x values give different outputs.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The four words come from four different x values, so at most one can be zero. That matters
// because the generator would stay at zero forever from an all-zero state, and it holds for seed 0
// too.
RandomState MakeState(uint64_t seed) {
    RandomState r;
    r.seed = seed;
    uint64_t x = seed;
    for (uint64_t& word : r.s) word = SplitMix(x);
    return r;
}

RandomState& R() {
    static RandomState state = MakeState(0x5EEDull);
    return state;
}

// k must lie between 1 and 63, since shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::InitState(uint64_t seed) { R() = MakeState(seed); }
uint64_t Random::Seed() { return R().seed; }

uint64_t Random::NextBits() {
    uint64_t* s = R().s;
    // The result is taken from s[1] before the state advances; the order of the updates below is
    // part of the sequence, so changing it changes every replay.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come up.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so it does not advance the sequence.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: no modulo bias.
    uint64_t x = NextBits() >> 32;
    uint64_t m = x * span;
    uint64_t low = m & 0xFFFFFFFFull;
    if (low < span) {
        // Equals 2^32 mod span. For Range(0, 6) it is 4: x = 0x80000000 gives low = 0 and is drawn
        // again, while x = 0x80000001 gives low = 6 and returns 3.
        const uint64_t threshold = (0x100000000ull - span) % span;
        while (low < threshold) {
            x = NextBits() >> 32;
            m = x * span;
            low = m & 0xFFFFFFFFull;
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.2831853f);
    // The square root spreads points evenly over the area; a plain Value() would crowd them at the
    // centre. A draw of 0.25 gives radius 0.5, the circle holding a quarter of the area.
    const float radius = std::sqrt(Value());
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

Vector3 Random::OnUnitSphere() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z with a uniform angle favours
    // no region.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}
