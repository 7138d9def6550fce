// scenes/look/SceneryBuilder.h — everything static below a track's slide, merged for drawing: the
// island's ground, the props the track builder scattered on it and the pillars that carry the
// slide, gathered into one mesh per square chunk of the ground (so a frame draws a few
// meshes, and chunks out of view are culled). Built once per track and run; world space.
#pragma once

#include "race/slidekit/StoredTrack.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
struct SlideLook;
struct TrackLookTheme;

class SceneryBuilder {
public:
    static constexpr float ChunkSize = 200;  // world units across a chunk

    struct Result {
        std::vector<std::shared_ptr<Mesh>> Chunks;
        float SeaLevel = 0;
        Vector3 IslandCentre;  // on the sea's surface
        float IslandRadius = 0;  // reaches past the farthest shore
    };

    static Result Build(const StoredTrack& track, const TrackLookTheme& theme, const SlideLook& slide, uint32_t seed);
};
