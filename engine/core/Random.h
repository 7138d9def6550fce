// engine/core/Random.h — the one seeded source of every random draw in the game, so that a
// seed replays a race exactly. Main thread only.
#pragma once

#include <cstdint>

struct Vector2;
struct Vector3;

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();

    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [min, max): the upper end excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();

    static uint64_t NextBits();
};
