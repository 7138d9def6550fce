// race/slidekit/SceneryLayout.h — low-poly props on the ground around a track (palms, trees,
// rocks, huts), scattered from a seed so the same seed always gives the same layout. Props
// keep clear of the slide's footprint and of the finish pool.
#pragma once

#include "race/slidekit/StoredTrack.h"

#include <cstdint>
#include <vector>

class SceneryLayout {
public:
    // Closest a prop may stand to the slide's centre line, across the ground (world units).
    static constexpr float SlideClearance = 16;
    // The ground lies this far below the pool's water (or the slide's lowest node).
    static constexpr float GroundBelowWater = 1.5f;

    static std::vector<SceneryProp> Generate(const std::vector<PathNode>& nodes, const StoredFinishPool& pool,
                                             uint64_t seed);
    static float GroundLevel(const std::vector<PathNode>& nodes, const StoredFinishPool& pool);
};
