// scenes/look/SceneryBuilder.cpp — merging the island, the props and the pillars into chunks.
#include "scenes/look/SceneryBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "race/slidekit/SceneryLayout.h"
#include "race/slidekit/SlideCrossSection.h"
#include "scenes/look/IslandTerrain.h"
#include "scenes/look/LookMath.h"
#include "scenes/look/LowPolyMesh.h"
#include "scenes/look/SceneryProps.h"
#include "scenes/look/WorldLook.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <utility>

namespace {

// Gathers terrain, props and pillars into low-poly meshes, one for each square of a grid over the
// ground. Build creates the terrain and an empty Chunks, then lets three stages append to
// whichever mesh Chunks::At returns for a world position. Props and pillars ask the terrain for
// its height, so it has to exist before them. Meshes() converts the squares at the end, once all
// the stages have run, and the terrain's bounds supply the island's centre and radius.
class Chunks {
public:
    // Rounds down instead of toward zero, so x = -10 falls in cell -1 and x = 10 in cell 0. A
    // square is created the first time it is asked for, and the reference stays valid while others
    // are added, because std::map does not move its elements.
    LowPolyMesh& At(const Vector3& p) {
        return cells[{Mathf::FloorToInt(p.x / SceneryBuilder::ChunkSize), Mathf::FloorToInt(p.z / SceneryBuilder::ChunkSize)}];
    }
    std::vector<std::shared_ptr<Mesh>> Meshes() const {
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (const auto& [cell, mesh] : cells) {
            // A square that was asked for but never drawn into is left out.
            if (!mesh.Empty()) meshes.push_back(mesh.ToMesh(fmt::format("Scenery {} {}", cell.first, cell.second)));
        }
        return meshes;
    }

private:
    std::map<std::pair<int, int>, LowPolyMesh> cells;
};

constexpr int PillarSpacing = 36;  // nodes between the slide's supports
constexpr float PillarRadius = 1.1f;
constexpr float LowestPillar = 6;  // no support where the slide runs this close above the ground

// True when the column under node i stays clear of every other stretch of the slide.
bool ColumnIsClear(const std::vector<PathNode>& nodes, size_t i) {
    const Vector3 top = nodes[i].Position();
    for (size_t j = 0; j < nodes.size(); ++j) {
        // Indices are unsigned, so the smaller is taken from the larger. Nodes fewer than 30 steps
        // away belong to the same stretch and would otherwise block their own column.
        if ((j > i ? j - i : i - j) < 30) continue;
        const Vector3 other = nodes[j].Position();
        // Only lower nodes matter, since the column runs downward. The distance is measured in the
        // ground plane, with 3 units to spare beyond the slide's half width.
        if (other.y < top.y && Vector2::Distance({other.x, other.z}, {top.x, top.z}) < SlideCrossSection::HalfWidth + 3) return false;
    }
    return true;
}

void AddPillars(Chunks& chunks, const StoredTrack& track, const IslandTerrain& terrain, const SlideLook& slide) {
    const std::vector<PathNode>& nodes = track.Nodes;
    // Written as i + 4 because size() - 4 would wrap on a short track. It also keeps nodes[i + 1]
    // in range. With 100 nodes the candidates are 4, 40 and 76.
    for (size_t i = 4; i + 4 < nodes.size(); i += PillarSpacing) {
        const Vector3 node = nodes[i].Position();
        const float ground = terrain.HeightAt(node.x, node.z);
        // A rejected support is dropped, not moved to a neighbouring node, so the gap there is
        // simply longer.
        if (node.y - ground < LowestPillar || !ColumnIsClear(nodes, i)) continue;
        const Vector3 up = nodes[i].Normal();
        const Vector3 forward = (nodes[i + 1].Position() - node).Normalized();
        // The 0.35 is half the saddle's 0.7 thickness, which puts its upper face exactly
        // ShellThickness below the node along the normal.
        const Vector3 under = node - up * (SlideCrossSection::ShellThickness + 0.35f);
        // The whole pillar goes into the node's square, even where its foot reaches into the next
        // one.
        LowPolyMesh& mesh = chunks.At(node);
        const Quaternion across = Quaternion::LookRotation(forward, up);
        // A saddle under the slide, and the column from it down into the ground.
        mesh.Box(Matrix4x4::TRS(under, across, {SlideCrossSection::HalfWidth * 1.1f, 0.7f, 1.1f}), slide.Pillar);
        // Starts one unit under the ground so the bottom edge is buried. With ground at 10 and the
        // saddle at 30, the foot is at 9 and the column 21 high.
        const Vector3 foot{under.x, ground - 1, under.z};
        mesh.Prism(Matrix4x4::TRS(foot, Quaternion::Identity(), Vector3::One()), PillarRadius * 1.25f, PillarRadius,
                   under.y - foot.y, 6, slide.Pillar);
        // A wider footing from the same buried foot; 2 units high, it shows 1 unit above the
        // ground.
        mesh.Prism(Matrix4x4::TRS(foot, Quaternion::Identity(), Vector3::One()), PillarRadius * 2.4f, PillarRadius * 2.2f, 2.0f, 6,
                   slide.Pillar * Color(0.85f, 0.85f, 0.85f, 1));
    }
}

// What grows round each prop the track builder placed: a grove round a palm, bushes by a hut.
struct Companions {
    const char* Kind;
    int Min;
    int Max;
};

// A kind with no row of its own, such as "Tower", gets the rock entry at the end.
std::vector<Companions> CompanionsOf(const std::string& kind) {
    if (kind == "Palm") return {{"Palm", 1, 2}, {"Bush", 0, 1}};
    if (kind == "Tree") return {{"Tree", 1, 3}};
    if (kind == "Rock") return {{"Rock", 0, 1}};
    if (kind == "Bush") return {{"Bush", 0, 2}};
    if (kind == "Hut") return {{"Palm", 1, 1}, {"Bush", 1, 1}};
    return {{"Rock", 1, 1}};
}

void AddProps(Chunks& chunks, const StoredTrack& track, const IslandTerrain& terrain, const TrackLookTheme& theme, float propScale) {
    const auto place = [&](const std::string& kind, float x, float z, float yaw, float scale, uint32_t seed) {
        const float ground = terrain.HeightAt(x, z);
        // Out at sea only rocks stand (in the shallows).
        if (ground < terrain.GroundLevel() - 0.2f && kind != "Rock") return;
        const Vector3 base{x, ground - 0.15f, z};
        const Matrix4x4 frame = Matrix4x4::TRS(base, Quaternion::AngleAxis(yaw, Vector3::Up()), Vector3::One() * (scale * propScale));
        // The swap comes after the sea test, so that test goes by the kind the track stores: a
        // "Rock" may stand in the water whatever the theme turns it into.
        const auto swap = theme.PropSwaps.find(kind);
        SceneryProps::Append(chunks.At(base), swap != theme.PropSwaps.end() ? swap->second : kind, frame, theme, seed);
    };
    for (size_t i = 0; i < track.Scenery.size(); ++i) {
        const SceneryProp& prop = track.Scenery[i];
        // Unsigned multiplication wraps, and the odd factor keeps the seeds of different indices
        // different.
        const uint32_t seed = static_cast<uint32_t>(i) * 2654435761u;
        place(prop.Kind, prop.Position.x, prop.Position.z, prop.Yaw, prop.Scale, seed);
        // A separate generator for the companions, so their scatter does not repeat the draws the
        // prop itself makes from seed.
        LookMath::Picks scatter(seed ^ 0xA511E9B3u);
        // Counts companions actually placed, giving them the seeds seed + 1, seed + 2 and so on.
        uint32_t n = 0;
        for (const Companions& c : CompanionsOf(prop.Kind)) {
            const int count = scatter.Between(c.Min, c.Max);
            for (int k = 0; k < count; ++k) {
                const float angle = scatter.Range(0, Mathf::PI * 2);
                const float distance = scatter.Range(5, 14) * propScale;
                const float x = prop.Position.x + Mathf::Cos(angle) * distance, z = prop.Position.z + Mathf::Sin(angle) * distance;
                // Too close to the slide, the companion is skipped without another try. The prop
                // it belongs to is not tested here.
                if (terrain.DistanceToFootprint(x, z) < SceneryLayout::SlideClearance) continue;
                place(c.Kind, x, z, scatter.Range(0, 360), scatter.Range(0.7f, 1.2f), seed + ++n);
            }
        }
    }
}

}  // namespace

SceneryBuilder::Result SceneryBuilder::Build(const StoredTrack& track, const TrackLookTheme& theme, const SlideLook& slide,
                                             uint32_t seed) {
    Result result;
    // A track with fewer than two nodes gives an empty result: no chunks, and sea level and radius
    // 0.
    if (track.Nodes.size() < 2) return result;
    const IslandTerrain terrain(track, seed);
    Chunks chunks;
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the ground would be added to that copy instead of the chunk.
    terrain.Append([&](const Vector3& p) -> LowPolyMesh& { return chunks.At(p); }, theme);
    AddProps(chunks, track, terrain, theme, theme.PropScale);
    AddPillars(chunks, track, terrain, slide);
    result.Chunks = chunks.Meshes();
    result.SeaLevel = terrain.SeaLevel();
    // These are ground-plane vectors, so their y is the world's z, as the next lines unpack it.
    const Vector2 centre = (terrain.Min() + terrain.Max()) / 2;
    result.IslandCentre = {centre.x, terrain.SeaLevel(), centre.y};
    // Half the diagonal of the bounds, so the circle passes through their corners: 600 by 800
    // gives 500.
    result.IslandRadius = (terrain.Max() - terrain.Min()).Magnitude() / 2;
    return result;
}
