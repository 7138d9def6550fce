// scenes/look/IslandTerrain.h — the ground far below a track: an island that follows the slide's
// footprint, flat where the slide and the pool come down, rising into low hills further out and
// sloping through a sandy beach into the sea. Heights come from the track's own seed, so a track
// always gets the same island.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/slidekit/StoredTrack.h"

#include <cstdint>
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
    // The heights of one cell's corners: at (x0, z0), (x0 + Cell, z0), (x0, z0 + Cell), (x0 + Cell, z0 + Cell).
    struct Corners {
        float h00, h10, h01, h11;
    };

    float Noise(float x, float z, float scale, uint32_t salt) const;
    void AppendCell(LowPolyMesh& mesh, float x0, float z0, const Corners& heights, const TrackLookTheme& theme) const;
    // The footprint's points in the bucket, or null outside the grid.
    const std::vector<Vector2>* Bucket(int i, int j) const;
    void SearchBucket(int i, int j, Vector2 from, float& best) const;

    float ground = 0;
    uint32_t seed = 1;
    Vector2 low;
    Vector2 high;
    // Footprint points bucketed on a grid over the footprint's box, for the distance query.
    std::vector<std::vector<Vector2>> buckets;
    int bucketI0 = 0, bucketJ0 = 0, bucketsI = 0, bucketsJ = 0;
};

template <class ChunkOf>
void IslandTerrain::Append(ChunkOf&& chunkOf, const TrackLookTheme& theme) const {
    // Each corner's height is worked out once, not once for each of the four cells around it.
    std::vector<float> xs, zs;
    for (float x = low.x; x < high.x; x += Cell) xs.push_back(x);
    for (float z = low.y; z < high.y; z += Cell) zs.push_back(z);
    if (xs.empty() || zs.empty()) return;
    xs.push_back(xs.back() + Cell);
    zs.push_back(zs.back() + Cell);
    std::vector<float> heights(xs.size() * zs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        for (size_t j = 0; j < zs.size(); ++j) heights[i * zs.size() + j] = HeightAt(xs[i], zs[j]);
    }
    const auto at = [&](size_t i, size_t j) { return heights[i * zs.size() + j]; };
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            const Corners corners{at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)};
            AppendCell(chunkOf(Vector3{xs[i] + Cell / 2, ground, zs[j] + Cell / 2}), xs[i], zs[j], corners, theme);
        }
    }
}
