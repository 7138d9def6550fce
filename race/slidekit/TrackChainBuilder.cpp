// race/slidekit/TrackChainBuilder.cpp — chaining pieces into one slide.
#include "race/slidekit/TrackChainBuilder.h"

#include "engine/core/GameObject.h"
#include "race/slidekit/NodePointHelper.h"
#include "race/slidekit/SceneryLayout.h"
#include "race/slidekit/SlidePieceBuilder.h"
#include "race/slidekit/StartSlideSegment.h"

#include <fmt/format.h>

#include <memory>

namespace {

// Where the next piece's first node goes, and the slide's heading and up there.
struct Attachment {
    // For an ordinary piece this is its last node; for the start piece it is the segment's offset.
    Vector3 Position;
    // Expected to be of unit length, because PlacePiece scales it by a distance and
    // OverlappingNodes compares a projection onto it with a length.
    Vector3 Forward;
    Vector3 Up;
};

// Flips a point or a direction across the piece's local x = 0 plane, so {2, 1, 5} becomes {-2, 1,
// 5}. The entrance markers need this to match the mirrored mesh.
Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }

// Runs before any object is created, so a refused list leaves nothing in the scene to destroy.
// Build relies on it twice: it dereferences the catalog's result without a test, and it treats
// piece 0, and no other, as the start piece.
bool CheckEntries(const TrackBuildList& list, const SlidePieceCatalog& catalog, std::string& error) {
    if (list.Pieces.size() < 2) {
        error = "track: 'pieces' needs a start piece and at least one more";
        return false;
    }
    for (size_t i = 0; i < list.Pieces.size(); ++i) {
        const TrackPieceEntry& entry = list.Pieces[i];
        const SlidePieceRecipe* recipe = catalog.Find(entry.Piece);
        if (!recipe) {
            error = fmt::format("pieces[{}]: there is no piece named '{}'", i, entry.Piece);
            return false;
        }
        const bool isStart = recipe->Shape == PieceShape::Start;
        // Catches both mistakes at once: a start piece at a later index, and any other shape at
        // index 0.
        if (isStart != (i == 0)) {
            error = fmt::format("pieces[{}]: '{}' {}", i, entry.Piece,
                                isStart ? "is a start piece; only the first piece may be one" : "is not a start piece; the first piece must be one");
            return false;
        }
        if (entry.Jump != (recipe->Shape == PieceShape::Jump)) {
            error = fmt::format("pieces[{}]: '{}' {}", i, entry.Piece,
                                entry.Jump ? "is marked as a jump but has no gap" : "is a jump piece; mark it with \"jump\": true");
            return false;
        }
    }
    return true;
}

// Creates the piece as a child of the slide, with its own copy of the mesh. Index 0 gets a
// StartSlideSegment, which the casts here and in Build depend on.
SlideSegment& MakePiece(Transform& slide, size_t index, const TrackPieceEntry& entry, const SlidePieceGeometry& geometry) {
    GameObject* object = GameObject::Create(fmt::format("{:02} {}", index, entry.Piece), &slide);
    const bool isStart = index == 0;
    SlideSegment* segment = isStart ? object->AddComponent<StartSlideSegment>() : object->AddComponent<SlideSegment>();
    segment->SetMesh(std::make_shared<const MeshData>(entry.MirrorX ? geometry.Mesh.MirroredX() : geometry.Mesh));
    segment->SetSegmentIndex(static_cast<int>(index));
    segment->SetMaterial(entry.Jump ? "SlideJump" : "SlideWater");
    if (isStart) {
        auto* helper = object->AddComponent<NodePointHelper>();
        // Markers are children of the piece, so they are set in local space and follow it. Their
        // order is kept, because EntranceEndOf takes the last one as the heading onto the slide.
        for (size_t m = 0; m < geometry.Entrance.size(); ++m) {
            const EntranceMarker& e = geometry.Entrance[m];
            GameObject* marker = GameObject::Create(fmt::format("Entrance {:02}", m), &object->GetTransform());
            const Vector3 position = entry.MirrorX ? Mirror(e.Position) : e.Position;
            const Vector3 forward = entry.MirrorX ? Mirror(e.Forward) : e.Forward;
            const Vector3 up = entry.MirrorX ? Mirror(e.Up) : e.Up;
            marker->GetTransform().SetLocalPositionAndRotation(position, Quaternion::LookRotation(forward, up));
            helper->AddNode(marker->GetTransform());
        }
        static_cast<StartSlideSegment*>(segment)->SetNodeHelper(helper);
    }
    segment->OnValidate();
    return *segment;
}

// Leading nodes of the piece that do not lie ahead of the chain's end are overlap.
int OverlappingNodes(const std::vector<PathNode>& nodes, const Attachment& at, float spacing) {
    // Counting stops at the first node at least a quarter of the spacing ahead. With a spacing of
    // 4 and nodes 0, 4 and 8 ahead, only the first is below 1, so the count is 1. A later node
    // that bends back is not counted.
    int count = 0;
    while (static_cast<size_t>(count) < nodes.size() &&
           Vector3::Dot(nodes[static_cast<size_t>(count)].Position() - at.Position, at.Forward) < spacing * 0.25f)
        ++count;
    return count;
}

// The piece's mesh starts before its first node, so the pivot is set back by that lead to bring
// the node, not the mesh's edge, to the chain's end. With a lead of 2 and an end at z = 100
// heading along +z, the pivot goes to z = 98.
void PlacePiece(SlideSegment& segment, const Attachment& at) {
    const float lead = Vector3::Distance(segment.GetFirstNodePosition(), segment.GetStartPosition());
    GameObject* pivot = segment.CreatePivot();
    pivot->GetTransform().SetPositionAndRotation(at.Position - at.Forward * lead, Quaternion::LookRotation(at.Forward, at.Up));
}

Attachment EndOf(SlideSegment& segment) {
    return {segment.GetLastNodePosition(), segment.GetEndLookDirection().Normalized(), segment.GetEndUp().Normalized()};
}

// Needs at least one entrance marker, as the last is taken without a test. Heading and up come
// from that marker rather than from the segment's end.
Attachment EntranceEndOf(StartSlideSegment& start) {
    const std::vector<Ref<Transform>>& markers = start.NodeHelper()->Nodes();
    const Transform& last = *markers.back();
    return {start.GetOffset(), last.Forward(), last.Up()};
}

// Expects nodes, distances, boosters and ramps to be filled in already. Passing it also guarantees
// the two nodes from which PoolAt takes its heading.
bool CheckChain(const StoredTrack& track, std::string& error) {
    const auto& d = track.NodeDistances;
    for (size_t i = 1; i < d.size(); ++i) {
        // Distances are cumulative, so neighbours differ by the segment's length: 10.0 followed by
        // 10.6 is a segment of 0.6 and is refused.
        if (d[i] - d[i - 1] < TrackChainBuilder::MinimumSegment) {
            error = fmt::format("track: the segment from node {} is {:.3f} long, shorter than {}", i - 1, d[i] - d[i - 1],
                                TrackChainBuilder::MinimumSegment);
            return false;
        }
    }
    // The last node that still has one after it, the furthest a booster or ramp may stand: 48 in a
    // chain of 50 nodes.
    const int last = static_cast<int>(track.Nodes.size()) - 2;
    // Demands at least two nodes after the entrance. With the entrance at node 9, 11 nodes are
    // refused and 12 pass.
    if (track.EntranceNode + 2 >= static_cast<int>(track.Nodes.size())) {
        error = "track: the slide ends before its entrance";
        return false;
    }
    for (const auto* list : {&track.SpeedBoosters, &track.WaterRamps}) {
        for (const SlideElementPlacement& p : *list) {
            if (p.Node < track.EntranceNode || p.Node > last) {
                error = fmt::format("track: a {} at node {} lies outside the slide proper (nodes {} to {})",
                                    list == &track.SpeedBoosters ? "speed booster" : "water ramp", p.Node, track.EntranceNode, last);
                return false;
            }
        }
    }
    return true;
}

StoredFinishPool PoolAt(const std::vector<PathNode>& nodes, const FinishPoolLayout& layout) {
    const Vector3 last = nodes.back().Position();
    const Vector3 before = nodes[nodes.size() - 2].Position();
    // Dropping the height difference keeps the pool level however steeply the slide ends. The last
    // two nodes must differ in x or z to give a direction.
    Vector3 heading{last.x - before.x, 0, last.z - before.z};
    heading = heading.Normalized();
    StoredFinishPool pool;
    pool.Rotation = Quaternion::LookRotation(heading, Vector3::Up());
    pool.Position = last + Vector3::Up() * layout.WaterLevel;
    pool.Size = layout.Size;
    const auto place = [&](const std::vector<Vector3>& spots, std::vector<Vector3>& out) {
        // Rotates first, then shifts: with the slide ending along +x, the spot {0, 0, 10} lands 10
        // units along +x from the pool's origin.
        for (const Vector3& s : spots) out.push_back(pool.Position + pool.Rotation * s);
    };
    place(layout.Left, pool.Left);
    place(layout.Center, pool.Center);
    place(layout.Right, pool.Right);
    return pool;
}

}  // namespace

// Each pass places one piece at `at`, appends its kept nodes and moves `at` to the new end, so
// pieces must be handled in list order.
std::optional<StoredTrack> TrackChainBuilder::Build(const TrackBuildList& list, const SlidePieceCatalog& catalog,
                                                    std::string& error) {
    if (!CheckEntries(list, catalog, error)) return std::nullopt;
    StoredTrack track;
    track.Name = list.Name;
    GameObject* slide = GameObject::Create("Slide");
    Attachment at;
    for (size_t i = 0; i < list.Pieces.size(); ++i) {
        const TrackPieceEntry& entry = list.Pieces[i];
        const SlidePieceRecipe& recipe = *catalog.Find(entry.Piece);
        const SlidePieceGeometry geometry = SlidePieceBuilder::Build(recipe);
        SlideSegment& segment = MakePiece(slide->GetTransform(), i, entry, geometry);
        int cut = 0;
        // The start piece is not moved or cut; the rest of the chain is laid out from it.
        if (i > 0) {
            PlacePiece(segment, at);
            // Overlap can be measured only after placement, since it compares world positions. The
            // nodes are read again below, once the offset has taken effect.
            cut = OverlappingNodes(segment.GetWorldSpaceNodes(), at, geometry.RingSpacing);
            segment.OffsetNodes(cut);
        }
        const int first = static_cast<int>(track.Nodes.size());
        segment.SetPath(first, cut);
        const std::vector<PathNode> world = segment.GetWorldSpaceNodes();
        track.Nodes.insert(track.Nodes.end(), world.begin(), world.end());
        if (i == 0) {
            track.EntranceNode = static_cast<int>(track.Nodes.size()) - 1;
            at = EntranceEndOf(static_cast<StartSlideSegment&>(segment));
        } else {
            at = EndOf(segment);
        }
        segment.SetEnd(at.Position, Quaternion::LookRotation(at.Forward, at.Up));

        StoredPiece piece{recipe, entry.MirrorX, entry.Jump, segment.Material(), segment.GetTransform().Position(),
                          segment.GetTransform().Rotation(), first, static_cast<int>(track.Nodes.size()) - 1, -1, -1};
        if (geometry.FirstAirborneNode >= 0) {
            // The geometry numbers its nodes before the cut, so the cut is subtracted. With first
            // 120, airborne node 10 and a cut of 1, the chain index is 129.
            piece.FirstAirborneNode = first + geometry.FirstAirborneNode - cut;
            piece.LastAirborneNode = first + geometry.LastAirborneNode - cut;
        }
        track.Pieces.push_back(piece);
    }
    // The track holds plain values by now, so the objects can go. Doing it before CheckChain means
    // that a refused track leaves none behind either.
    Object::DestroyImmediate(slide);

    track.NodeDistances.reserve(track.Nodes.size());
    float distance = 0;
    for (size_t i = 0; i < track.Nodes.size(); ++i) {
        // Straight-line lengths are summed from node 0, which is at distance 0, giving one entry
        // per node.
        if (i > 0) distance += Vector3::Distance(track.Nodes[i - 1].Position(), track.Nodes[i].Position());
        track.NodeDistances.push_back(distance);
    }
    track.SpeedBoosters = list.SpeedBoosters;
    track.WaterRamps = list.WaterRamps;
    track.FogStart = list.FogStart;
    track.FogEnd = list.FogEnd;
    if (!CheckChain(track, error)) return std::nullopt;
    track.FinishPool = PoolAt(track.Nodes, list.FinishPool);
    // Comes last because the scenery is generated from the finished nodes and the placed pool.
    track.Scenery = SceneryLayout::Generate(track.Nodes, track.FinishPool, list.ScenerySeed);
    return track;
}
