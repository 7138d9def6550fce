// race/slidekit/StoredTrack.cpp — the stored track's text form.
#include "race/slidekit/StoredTrack.h"

#include "engine/platform/FieldReader.h"
#include "race/slidekit/SlidePieceCatalog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>

namespace {

// Writes a stored track as JSON text and reads it back with a range check on the numbers. ToJson
// builds the text by hand in a fixed layout, with small helpers for vectors, point lists and
// placements. FromJson runs one reader per section, each adding to the same track and reporting
// through the same error string. The nodes have to be read before the entrance node, pieces,
// boosters and ramps, because those hold indices checked against the node count. A field added on
// one side needs its counterpart on the other and a place in the list of known keys.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// JSON has no form for infinities and NaN (a track never holds them), and a reader takes "-0"
// for the whole number 0; all are written as 0 so the text reads back to the same bytes.
float Finite(float v) { return std::isfinite(v) && v != 0 ? v : 0.0f; }

std::string Vec(const Vector3& v) { return fmt::format("[{}, {}, {}]", Finite(v.x), Finite(v.y), Finite(v.z)); }
std::string Quat(const Quaternion& q) {
    return fmt::format("[{}, {}, {}, {}]", Finite(q.x), Finite(q.y), Finite(q.z), Finite(q.w));
}

std::string Points(const std::vector<Vector3>& points) {
    std::string out = "[";
    for (size_t i = 0; i < points.size(); ++i) out += (i ? ", " : "") + Vec(points[i]);
    return out + "]";
}

// An empty list stays on one line as "[]"; otherwise each placement gets its own line.
std::string Placements(const std::vector<SlideElementPlacement>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i)
        out += fmt::format("{}\n    {{\"node\": {}, \"horizontal\": {}}}", i ? "," : "", list[i].Node, Finite(list[i].Horizontal));
    return out + (list.empty() ? "]" : "\n  ]");
}

// Limits far beyond the tracks the builder makes (under two thousand nodes, a few hundred props).
constexpr std::size_t MaxNodes = 100000;
constexpr std::size_t MaxPieces = 500;
// Applies to the speed boosters and to the water ramps separately.
constexpr std::size_t MaxElements = 1000;
// Applies to each of the finish pool's left, center and right lists.
constexpr std::size_t MaxSpots = 64;
constexpr std::size_t MaxProps = 20000;
constexpr double MaxDistance = 1e6;  // world units, and so also the distance down the slide

// A node index of the track read so far; `noneAllowed` admits -1 for "no such node".
NumberRule NodeIndex(const StoredTrack& track, bool noneAllowed = false) {
    // With 500 nodes the range is 0 to 499, or -1 to 499 when none is allowed. The count becomes a
    // double before the 1 is taken off, since an unsigned 0 minus 1 would wrap to a huge limit.
    // The rule is fixed when it is made, so the nodes must be complete by then.
    return Required.In(noneAllowed ? -1 : 0, static_cast<double>(track.Nodes.size()) - 1);
}

bool ReadPlacements(FieldReader& f, const char* key, StoredTrack& track, std::vector<SlideElementPlacement>& out,
                    std::string& error) {
    const nlohmann::json* list = f.Array(key, Required.AtMost(MaxElements));
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        // Each entry gets its own reader, so a fault names the entry, as in "waterRamps[3]".
        FieldReader p((*list)[i], fmt::format("{}[{}]", key, i), error);
        SlideElementPlacement placement;
        p.Int("node", placement.Node, NodeIndex(track));
        p.Float("horizontal", placement.Horizontal, Required.In(-1, 1));
        if (!p.Ok()) return false;
        out.push_back(placement);
    }
    return true;
}

// Points are flat arrays of three numbers. A missing list skips the loop, and the reader's state
// decides the answer.
bool ReadPoints(FieldReader& f, const char* key, std::vector<Vector3>& out) {
    const nlohmann::json* list = f.Array(key, Required.AtMost(MaxSpots));
    for (size_t i = 0; list && i < list->size() && f.Ok(); ++i) {
        float v[3];
        f.Floats(key, i, v, 3, Required.In(-MaxDistance, MaxDistance));
        out.push_back({v[0], v[1], v[2]});
    }
    return f.Ok();
}

bool ReadNodes(FieldReader& f, StoredTrack& track) {
    const nlohmann::json* nodes = f.Array("nodes", Required.AtMost(MaxNodes));
    const nlohmann::json* distances = f.Array("distances", Required.AtMost(MaxNodes));
    if (!nodes || !distances) return false;
    // The loop below walks both lists with one index, so their lengths must agree first.
    if (nodes->size() != distances->size()) {
        f.Fail("distances", "must hold one entry per node");
        return false;
    }
    track.Nodes.reserve(nodes->size());
    // A node is its position and its normal.
    for (size_t i = 0; i < nodes->size() && f.Ok(); ++i) {
        // The order matches ToJson: position x, y, z, then normal x, y, z. The one range covers
        // all six, so it does not hold the normal to unit length.
        float v[6];
        float distance = 0;
        f.Floats("nodes", i, v, 6, Required.In(-MaxDistance, MaxDistance));
        f.Float("distances", i, distance, Required.In(0, MaxDistance));
        track.Nodes.emplace_back(Vector3{v[0], v[1], v[2]}, Vector3{v[3], v[4], v[5]});
        track.NodeDistances.push_back(distance);
    }
    // A path needs two points to have any length. The check waits for a clean read so that it does
    // not replace an earlier fault.
    if (f.Ok() && track.Nodes.size() < 2) f.Fail("nodes", "must hold at least 2 nodes");
    return f.Ok();
}

// Reads each placed piece together with its full recipe, so the track does not depend on the
// catalogue still having a piece of that name. A piece joins the track only when all its fields
// passed; the first bad one ends the reading.
bool ReadPieces(FieldReader& f, StoredTrack& track, std::string& error) {
    const nlohmann::json* pieces = f.Array("pieces", Required.AtMost(MaxPieces));
    if (!pieces) return false;
    for (size_t i = 0; i < pieces->size(); ++i) {
        const std::string where = fmt::format("pieces[{}]", i);
        FieldReader p((*pieces)[i], where, error);
        StoredPiece piece;
        const nlohmann::json* recipeJson = p.Get("recipe", Required);
        if (!recipeJson) return false;
        // The path is extended so a fault inside the recipe reads as "pieces[2].recipe", apart
        // from faults of the placement itself.
        auto recipe = SlidePieceCatalog::RecipeFromJson(*recipeJson, where + ".recipe", error);
        if (!recipe) return false;
        piece.Recipe = *recipe;
        p.Bool("mirrorX", piece.MirrorX);
        p.Bool("jump", piece.Jump);
        p.String("material", piece.Material);
        p.Vec3("position", piece.Position, Required.In(-MaxDistance, MaxDistance));
        // The range holds each component to -1 to 1, which any unit quaternion satisfies; the
        // length itself is not checked here.
        p.Quat("rotation", piece.Rotation, Required.In(-1, 1));
        p.Int("firstNode", piece.FirstNode, NodeIndex(track));
        p.Int("lastNode", piece.LastNode, NodeIndex(track));
        // Both airborne indices accept -1, the value for a piece with no flown stretch. They count
        // along the whole track's nodes, like firstNode and lastNode.
        p.Int("firstAirborneNode", piece.FirstAirborneNode, NodeIndex(track, true));
        p.Int("lastAirborneNode", piece.LastAirborneNode, NodeIndex(track, true));
        if (!p.Ok()) return false;
        track.Pieces.push_back(std::move(piece));
    }
    return true;
}

bool ReadPool(FieldReader& f, StoredFinishPool& pool, std::string& error) {
    const nlohmann::json* json = f.Get("finishPool", Required);
    if (!json) return false;
    FieldReader p(*json, "finishPool", error);
    p.Vec3("position", pool.Position, Required.In(-MaxDistance, MaxDistance));
    p.Quat("rotation", pool.Rotation, Required.In(-1, 1));
    p.Vec2("size", pool.Size, Required.In(0, MaxDistance));
    // The point lists are read with the pool's own reader because they sit inside the finishPool
    // object. The chain stops at the first list that fails.
    return p.Ok() && ReadPoints(p, "left", pool.Left) && ReadPoints(p, "center", pool.Center) &&
           ReadPoints(p, "right", pool.Right);
}

bool ReadScenery(FieldReader& f, StoredTrack& track, std::string& error) {
    const nlohmann::json* list = f.Array("scenery", Required.AtMost(MaxProps));
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader p((*list)[i], fmt::format("scenery[{}]", i), error);
        SceneryProp prop;
        p.String("kind", prop.Kind);
        p.Vec3("position", prop.Position, Required.In(-MaxDistance, MaxDistance));
        // Up to ten full turns either way are accepted, so a yaw need not be wrapped to one turn
        // before it is stored.
        p.Float("yaw", prop.Yaw, Required.In(-3600, 3600));
        p.Float("scale", prop.Scale, Required.In(0, 1000));
        if (!p.Ok()) return false;
        track.Scenery.push_back(std::move(prop));
    }
    return true;
}

}  // namespace

std::string StoredTrack::ToJson() const {
    std::string out;
    // The iterator appends to the string itself instead of remembering a position, so format_to
    // calls and plain += can alternate and the text still comes out in order.
    auto w = std::back_inserter(out);
    fmt::format_to(w, "{{\n  \"format\": {},\n  \"name\": {},\n  \"entranceNode\": {},\n", CurrentFormat, Quoted(Name),
                   EntranceNode);
    fmt::format_to(w, "  \"fog\": {{\"start\": {}, \"end\": {}}},\n", Finite(FogStart), Finite(FogEnd));
    out += "  \"nodes\": [";
    for (size_t i = 0; i < Nodes.size(); ++i) {
        // Position and normal are written as one flat row of six numbers, which ReadNodes takes
        // apart in the same order.
        const Vector3 p = Nodes[i].Position();
        const Vector3 n = Nodes[i].Normal();
        fmt::format_to(w, "{}\n    [{}, {}, {}, {}, {}, {}]", i ? "," : "", Finite(p.x), Finite(p.y), Finite(p.z), Finite(n.x),
                       Finite(n.y), Finite(n.z));
    }
    out += "\n  ],\n  \"distances\": [";
    // Sixteen distances go on each line. Entry 0 starts a line with no comma, entry 5 is preceded
    // by a comma and a space, and entry 16 by a comma and a line break.
    for (size_t i = 0; i < NodeDistances.size(); ++i)
        fmt::format_to(w, "{}{}{}", i ? "," : "", i % 16 == 0 ? "\n    " : (i ? " " : ""), Finite(NodeDistances[i]));
    out += "\n  ],\n  \"pieces\": [";
    for (size_t i = 0; i < Pieces.size(); ++i) {
        const StoredPiece& p = Pieces[i];
        // The recipe is inserted unquoted because RecipeToJson already returns a JSON object. The
        // two flags print as true and false, which are valid JSON as they stand. The material is
        // free text and so goes through Quoted.
        fmt::format_to(w,
                       "{}\n    {{\"recipe\": {}, \"mirrorX\": {}, \"jump\": {}, \"material\": {}, \"position\": {}, "
                       "\"rotation\": {}, \"firstNode\": {}, \"lastNode\": {}, \"firstAirborneNode\": {}, "
                       "\"lastAirborneNode\": {}}}",
                       i ? "," : "", SlidePieceCatalog::RecipeToJson(p.Recipe), p.MirrorX, p.Jump, Quoted(p.Material), Vec(p.Position),
                       Quat(p.Rotation), p.FirstNode, p.LastNode, p.FirstAirborneNode, p.LastAirborneNode);
    }
    out += "\n  ],\n  \"speedBoosters\": " + Placements(SpeedBoosters) + ",\n  \"waterRamps\": " + Placements(WaterRamps);
    fmt::format_to(w,
                   ",\n  \"finishPool\": {{\"position\": {}, \"rotation\": {}, \"size\": [{}, {}],\n    \"left\": {},\n    "
                   "\"center\": {},\n    \"right\": {}}},\n  \"scenery\": [",
                   Vec(FinishPool.Position), Quat(FinishPool.Rotation), Finite(FinishPool.Size.x), Finite(FinishPool.Size.y),
                   Points(FinishPool.Left), Points(FinishPool.Center), Points(FinishPool.Right));
    // The comma is written ahead of every prop but the first, so none trails after the last, which
    // JSON would not allow.
    for (size_t i = 0; i < Scenery.size(); ++i) {
        const SceneryProp& s = Scenery[i];
        fmt::format_to(w, "{}\n    {{\"kind\": {}, \"position\": {}, \"yaw\": {}, \"scale\": {}}}", i ? "," : "", Quoted(s.Kind),
                       Vec(s.Position), Finite(s.Yaw), Finite(s.Scale));
    }
    // Without props the bracket opened above closes on the same line, as in Placements.
    out += Scenery.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::optional<StoredTrack> StoredTrack::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "track", error);
    f.OnlyKnown({"format", "name", "entranceNode", "fog", "nodes", "distances", "pieces", "speedBoosters", "waterRamps",
                 "finishPool", "scenery"});
    int format = 0;
    f.Int("format", format, Required.In(0, 1000000));
    // The format must match exactly; older and newer numbers are both refused. The test runs only
    // if the number itself was read, so a missing or malformed format keeps its own message.
    if (f.Ok() && format != CurrentFormat) f.Fail("format", fmt::format("is {}; this game reads {}", format, CurrentFormat));
    StoredTrack track;
    f.String("name", track.Name);
    if (const nlohmann::json* fog = f.Get("fog", Required)) {
        FieldReader g(*fog, "fog", error);
        g.Float("start", track.FogStart, Required.In(0, MaxDistance));
        g.Float("end", track.FogEnd, Required.In(0, MaxDistance));
    }
    // Nothing is read from the larger lists once the header has failed, and a wrong format stops
    // here too.
    if (!f.Ok() || !ReadNodes(f, track)) return std::nullopt;
    f.Int("entranceNode", track.EntranceNode, NodeIndex(track));
    // The sections run in order and the first failure skips the rest, so the error describes that
    // one fault. The half-filled track is dropped and the caller gets nothing.
    if (!f.Ok() || !ReadPieces(f, track, error) ||
        !ReadPlacements(f, "speedBoosters", track, track.SpeedBoosters, error) ||
        !ReadPlacements(f, "waterRamps", track, track.WaterRamps, error) || !ReadPool(f, track.FinishPool, error) ||
        !ReadScenery(f, track, error))
        return std::nullopt;
    return track;
}
