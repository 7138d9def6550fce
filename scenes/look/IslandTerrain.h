// scenes/look/IslandTerrain.h — the ground far below a track: an island that follows the slide's
// footprint, flat where the slide and the pool come down, rising into low hills further out and
// sloping through a sandy beach into the sea. Heights come from the track's own seed, so a track
// always gets the same island.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/slidekit/StoredTrack.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class LowPolyMesh;
struct TrackLookTheme;

class IslandTerrain {
public:
    IslandTerrain(const StoredTrack& track, uint32_t seed);

    // The flat ground beside the slide (world y), and the sea's surface a little below it.
    float GroundLevel() const { return ground; }
    float SeaLevel() const { return ground - 0.6f; }
    // The ground's height at a point (world y); below SeaLevel out at sea.
    float HeightAt(float x, float z) const;
    // Across the ground to the nearest point of the slide's footprint or the pool.
    float DistanceToFootprint(float x, float z) const;
    // The island's box on the ground (x, z), the beach included.
    Vector2 Min() const { return low; }
    Vector2 Max() const { return high; }

    // Appends the ground's triangles (those above the sea bed) to the mesh of their chunk.
    template <class ChunkOf>
    void Append(ChunkOf&& chunkOf, const TrackLookTheme& theme) const;

    static constexpr float Cell = 24;  // grid spacing of the ground, world units

private:
    float Noise(float x, float z, float scale, uint32_t salt) const;
    void AppendCell(LowPolyMesh& mesh, float x0, float z0, const TrackLookTheme& theme) const;

    float ground = 0;
    uint32_t seed = 1;
    Vector2 low;
    Vector2 high;
    // Footprint points bucketed by cell for the distance query.
    std::map<std::pair<int, int>, std::vector<Vector2>> footprint;
};

template <class ChunkOf>
void IslandTerrain::Append(ChunkOf&& chunkOf, const TrackLookTheme& theme) const {
    for (float x = low.x; x < high.x; x += Cell) {
        for (float z = low.y; z < high.y; z += Cell) AppendCell(chunkOf(Vector3{x + Cell / 2, ground, z + Cell / 2}), x, z, theme);
    }
}
