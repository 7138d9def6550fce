// scenes/look/IslandTerrain.cpp — heights and colours of the island.
#include "scenes/look/IslandTerrain.h"

#include "engine/math/Mathf.h"
#include "race/slidekit/SceneryLayout.h"
#include "scenes/look/LookMath.h"
#include "scenes/look/LowPolyMesh.h"
#include "scenes/look/WorldLook.h"

namespace {

constexpr float BucketSize = 40;
constexpr float FlatNearSlide = 35;   // no hills this close to the slide or the pool
constexpr float HillsFullFrom = 150;
constexpr float HillHeight = 26;
constexpr float IslandReach = 255;    // the beach's outer edge, on average, from the footprint
constexpr float ShoreWobble = 70;
constexpr float BeachWidth = 22;

using LookMath::Hash;
using LookMath::Smoothstep;

int BucketOf(float v) { return Mathf::FloorToInt(v / BucketSize); }

}  // namespace

IslandTerrain::IslandTerrain(const StoredTrack& track, uint32_t seed)
    : ground(SceneryLayout::GroundLevel(track.Nodes, track.FinishPool)), seed(seed) {
    low = {1e9f, 1e9f};
    high = {-1e9f, -1e9f};
    std::vector<Vector2> points;
    for (size_t i = 0; i < track.Nodes.size(); i += 3) points.push_back({track.Nodes[i].Position().x, track.Nodes[i].Position().z});
    // The pool's outline, so its surroundings stay flat too.
    const StoredFinishPool& pool = track.FinishPool;
    for (float u = -0.5f; u <= 0.5f; u += 0.125f) {
        for (float v = -0.1f; v <= 1.1f; v += 0.1f) {
            const Vector3 p = pool.Position + pool.Rotation * Vector3{u * pool.Size.x, 0, v * pool.Size.y};
            points.push_back({p.x, p.z});
        }
    }
    for (const Vector2& p : points) {
        low = Vector2::Min(low, p);
        high = Vector2::Max(high, p);
    }
    bucketI0 = BucketOf(low.x);
    bucketJ0 = BucketOf(low.y);
    bucketsI = BucketOf(high.x) - bucketI0 + 1;
    bucketsJ = BucketOf(high.y) - bucketJ0 + 1;
    buckets.resize(static_cast<size_t>(bucketsI) * static_cast<size_t>(bucketsJ));
    for (const Vector2& p : points) {
        buckets[static_cast<size_t>(BucketOf(p.x) - bucketI0) * static_cast<size_t>(bucketsJ) + static_cast<size_t>(BucketOf(p.y) - bucketJ0)].push_back(p);
    }
    const float reach = IslandReach + ShoreWobble;
    low = low - Vector2{reach, reach};
    high = high + Vector2{reach, reach};
}

float IslandTerrain::Noise(float x, float z, float scale, uint32_t salt) const {
    return LookMath::ValueNoise(x / scale, z / scale, [&](int i, int j) { return Hash(i, j, seed ^ salt); });
}

const std::vector<Vector2>* IslandTerrain::Bucket(int i, int j) const {
    i -= bucketI0;
    j -= bucketJ0;
    if (i < 0 || j < 0 || i >= bucketsI || j >= bucketsJ) return nullptr;
    return &buckets[static_cast<size_t>(i) * static_cast<size_t>(bucketsJ) + static_cast<size_t>(j)];
}

void IslandTerrain::SearchBucket(int i, int j, Vector2 from, float& best) const {
    if (const std::vector<Vector2>* points = Bucket(i, j)) {
        for (const Vector2& p : *points) best = Mathf::Min(best, (p - from).SqrMagnitude());
    }
}

float IslandTerrain::DistanceToFootprint(float x, float z) const {
    const int bx = BucketOf(x), bz = BucketOf(z);
    const Vector2 from{x, z};
    float best = 1e9f;
    // Widen the search ring by ring (the buckets at that distance on the grid: two rows, two
    // columns) until a point is found and no nearer ring can beat it.
    for (int ring = 0; ring < 64; ++ring) {
        if (ring == 0) {
            SearchBucket(bx, bz, from, best);
        } else {
            for (int i = bx - ring; i <= bx + ring; ++i) {
                SearchBucket(i, bz - ring, from, best);
                SearchBucket(i, bz + ring, from, best);
            }
            for (int j = bz - ring + 1; j <= bz + ring - 1; ++j) {
                SearchBucket(bx - ring, j, from, best);
                SearchBucket(bx + ring, j, from, best);
            }
        }
        const float covered = static_cast<float>(ring) * BucketSize;
        if (best < 1e9f && best <= covered * covered) break;
    }
    return Mathf::Sqrt(best);
}

float IslandTerrain::HeightAt(float x, float z) const {
    const float d = DistanceToFootprint(x, z);
    const float shore = IslandReach + (Noise(x, z, 180, 11) - 0.5f) * 2 * ShoreWobble - d;  // > 0 on land
    if (shore < 0) return SeaLevel() - 1 - Mathf::Min(8.0f, -shore * 0.15f);
    const float hills = (Noise(x, z, 140, 23) * 0.7f + Noise(x, z, 45, 37) * 0.3f) * HillHeight;
    const float land = ground + hills * Smoothstep(FlatNearSlide, HillsFullFrom, d) * Smoothstep(0, 60, shore);
    // Down through the beach to a little under the sea at the waterline.
    return Mathf::LerpUnclamped(SeaLevel() - 1, land, Smoothstep(0, BeachWidth, shore));
}

void IslandTerrain::AppendCell(LowPolyMesh& mesh, float x0, float z0, const Corners& heights, const TrackLookTheme& theme) const {
    const Vector3 p00{x0, heights.h00, z0};
    const Vector3 p10{x0 + Cell, heights.h10, z0};
    const Vector3 p01{x0, heights.h01, z0 + Cell};
    const Vector3 p11{x0 + Cell, heights.h11, z0 + Cell};
    const auto face = [&](const Vector3& a, const Vector3& b, const Vector3& c, uint32_t salt) {
        const float top = Mathf::Max(a.y, Mathf::Max(b.y, c.y));
        if (top < SeaLevel() - 0.3f) return;  // under the sea: never seen
        const float mean = (a.y + b.y + c.y) / 3;
        const int cx = Mathf::FloorToInt(x0 / Cell), cz = Mathf::FloorToInt(z0 / Cell);
        const float h = Hash(cx, cz, seed ^ salt);
        Color color = theme.Sand;
        if (mean > ground - 0.15f) {
            // Patches of the palette's greens, a little lighter up the hills.
            const float patch = Noise(x0, z0, 90, 51);
            const size_t pick = static_cast<size_t>(patch * static_cast<float>(theme.Grass.size()) * 0.999f);
            color = Color::Lerp(theme.Grass[pick], Color::White(), Mathf::Clamp01((mean - ground) / 90));
        }
        const float facet = 0.9f + 0.12f * h;
        mesh.Triangle(a, b, c, Color(color.r * facet, color.g * facet, color.b * facet, 1));
    };
    // The diagonal alternates from cell to cell, which keeps the facets from lining up.
    if ((Mathf::FloorToInt(x0 / Cell) + Mathf::FloorToInt(z0 / Cell)) % 2 == 0) {
        face(p00, p01, p11, 1);
        face(p00, p11, p10, 2);
    } else {
        face(p00, p01, p10, 1);
        face(p10, p01, p11, 2);
    }
}
