// race/slidekit/SceneryLayout.cpp — seeded scattering of props around the slide.
#include "race/slidekit/SceneryLayout.h"

#include "engine/math/Mathf.h"

#include <array>
#include <map>
#include <utility>

namespace {

// A small generator with a fixed output for a seed on every platform.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state(seed) {}
    // The state steps by an odd constant and relies on unsigned wrap-around, so it passes through
    // all 2^64 values before repeating; the shifts and multiplications then mix its bits.
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    uint64_t state;
};

// Weight is the kind's share of the draws. The weights in Kinds add up to 1, which PickKind relies
// on; the scales bound a uniform draw.
struct PropKind {
    const char* Name;
    float Weight;
    float MinScale;
    float MaxScale;
};

constexpr std::array<PropKind, 6> Kinds{{
    {"Palm", 0.30f, 0.8f, 1.4f},
    {"Tree", 0.25f, 0.8f, 1.5f},
    {"Rock", 0.20f, 0.6f, 2.5f},
    {"Bush", 0.15f, 0.7f, 1.3f},
    {"Hut", 0.06f, 0.9f, 1.1f},
    {"Tower", 0.04f, 0.9f, 1.2f},
}};

const PropKind& PickKind(float u) {
    // Each weight passed over is taken off u. For u = 0.6, Palm leaves 0.3 and Tree leaves 0.05,
    // which is below Rock's 0.2. The fallback after the loop catches a rounding remainder.
    for (const PropKind& k : Kinds) {
        if (u < k.Weight) return k;
        u -= k.Weight;
    }
    return Kinds.back();
}

// The slide's footprint on the ground, in cells, for clearance checks.
class Footprint {
public:
    static constexpr float Cell = 20;

    // Clearance is measured to the nodes themselves, not to the segments between them, so it
    // depends on the nodes lying close together.
    explicit Footprint(const std::vector<PathNode>& nodes) {
        for (const PathNode& n : nodes) cells[Key(n.Position().x, n.Position().z)].push_back({n.Position().x, n.Position().z});
    }

    bool IsClear(float x, float z, float clearance) const {
        const auto [cx, cz] = Key(x, z);
        // Enough cells to cover the clearance on each side: 16 / 20 rounds up to 1, so a 3 x 3
        // block is searched.
        const int reach = Mathf::CeilToInt(clearance / Cell);
        for (int i = cx - reach; i <= cx + reach; ++i) {
            for (int j = cz - reach; j <= cz + reach; ++j) {
                const auto it = cells.find({i, j});
                if (it == cells.end()) continue;
                for (const Vector2& p : it->second) {
                    if ((p - Vector2{x, z}).SqrMagnitude() < clearance * clearance) return false;
                }
            }
        }
        return true;
    }

private:
    // Rounding down instead of towards zero keeps the cells equal in size across the origin: -5
    // falls in cell -1 and 5 in cell 0.
    static std::pair<int, int> Key(float x, float z) { return {Mathf::FloorToInt(x / Cell), Mathf::FloorToInt(z / Cell)}; }
    std::map<std::pair<int, int>, std::vector<Vector2>> cells;
};

bool InsidePool(const StoredFinishPool& pool, const Vector3& p) {
    // In the pool's own frame its position is the middle of the near edge: x runs half the width
    // to either side and z from 0 to Size.y. Height plays no part in the test.
    const Vector3 local = Quaternion::Inverse(pool.Rotation) * (p - pool.Position);
    constexpr float margin = 12;
    return Mathf::Abs(local.x) < pool.Size.x / 2 + margin && local.z > -margin && local.z < pool.Size.y + margin;
}

}  // namespace

float SceneryLayout::GroundLevel(const std::vector<PathNode>& nodes, const StoredFinishPool& pool) {
    // Starting from the water height puts the ground below both: with water at 3 and the lowest
    // node at 5, the result is 1.5.
    float lowest = pool.Position.y;
    for (const PathNode& n : nodes) lowest = Mathf::Min(lowest, n.Position().y);
    return lowest - GroundBelowWater;
}

std::vector<SceneryProp> SceneryLayout::Generate(const std::vector<PathNode>& nodes, const StoredFinishPool& pool,
                                                 uint64_t seed) {
    std::vector<SceneryProp> props;
    if (nodes.size() < 2) return props;
    SplitMix64 random(seed);
    const Footprint footprint(nodes);
    const float ground = GroundLevel(nodes, pool);
    // One prop per six nodes, so 300 nodes ask for 50 props in at most 200 attempts. The cap ends
    // the loop when few spots are free, and the result may then hold fewer. Below six nodes there
    // are none.
    const int wanted = static_cast<int>(nodes.size()) / 6;
    for (int attempt = 0; attempt < wanted * 4 && static_cast<int>(props.size()) < wanted; ++attempt) {
        // Value stays below 1, so i is at most size - 2 and node i + 1 exists.
        const size_t i = static_cast<size_t>(random.Value() * static_cast<float>(nodes.size() - 1));
        const Vector3 a = nodes[i].Position();
        const Vector3 b = nodes[i + 1].Position();
        const Vector2 along = Vector2{b.x - a.x, b.z - a.z}.Normalized();
        const Vector2 across = Vector2::Perpendicular(along);
        const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
        const float u = random.Value();
        // Squaring u crowds props towards the slide: u = 0.5 gives 67, so half the draws fall in
        // the first quarter of the range from 22 to 202.
        const float distance = 22 + 180 * u * u;
        const Vector2 spot = Vector2{a.x, a.z} + across * (side * distance) + along * random.Range(-10, 10);
        const PropKind& kind = PickKind(random.Value());
        const float yaw = random.Range(0, 360);
        const float scale = random.Range(kind.MinScale, kind.MaxScale);
        const Vector3 position{spot.x, ground, spot.y};
        // The spot is tested after all the draws, so a rejected attempt uses up as many random
        // numbers as an accepted one. The test covers the whole track because a spot beside one
        // node may lie under another stretch.
        if (!footprint.IsClear(spot.x, spot.y, SlideClearance) || InsidePool(pool, position)) continue;
        props.push_back({kind.Name, position, yaw, scale});
    }
    return props;
}
