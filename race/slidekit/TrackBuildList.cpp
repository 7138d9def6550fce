// race/slidekit/TrackBuildList.cpp — reading a track's build list.
#include "race/slidekit/TrackBuildList.h"

#include "engine/platform/FieldReader.h"

#include <fmt/format.h>

namespace {

// A track of a few hundred pieces is far longer than any the game ships.
constexpr std::size_t MaxPieces = 500;
// Applies to boosters and ramps separately, so a track may list up to this many of each.
constexpr std::size_t MaxElements = 1000;
constexpr std::size_t MaxSpots = 64;
// Only a coarse bound, since the real node count is unknown until the pieces are chained;
// TrackChainBuilder's CheckChain later tests each node against the finished slide.
constexpr int MaxNodes = 100000;
constexpr double MaxDistance = 100000;  // world units

// When the list is absent, `out` stays empty and the result is the state of `fields`, so a fault
// met earlier in the enclosing object still stops the caller.
bool ReadPlacements(FieldReader& fields, const char* key, std::vector<SlideElementPlacement>& out, std::string& error) {
    const nlohmann::json* list = fields.Array(key, Optional.AtMost(MaxElements));
    if (!list) return fields.Ok();
    for (size_t i = 0; i < list->size(); ++i) {
        // The index goes into the reader's name so that an error can point at the entry, such as
        // speedBoosters[3].
        FieldReader f((*list)[i], fmt::format("{}[{}]", key, i), error);
        f.OnlyKnown({"node", "horizontal"});
        SlideElementPlacement p;
        f.Int("node", p.Node, Required.In(0, MaxNodes));
        f.Float("horizontal", p.Horizontal, Required.In(-1, 1));
        if (!f.Ok()) return false;
        out.push_back(p);
    }
    return true;
}

// Opens its own reader on the pool object that ReadPool has already checked for unknown keys. Each
// spot is three numbers x, y, z in the pool's frame, not in the slide's space.
bool ReadSpots(const nlohmann::json& pool, const char* key, std::vector<Vector3>& out, std::string& error) {
    FieldReader f(pool, "finishPool", error);
    const nlohmann::json* list = f.Array(key, Required.AtMost(MaxSpots));
    for (size_t i = 0; list && i < list->size() && f.Ok(); ++i) {
        float v[3];
        f.Floats(key, i, v, 3, Required.In(-MaxDistance, MaxDistance));
        out.push_back({v[0], v[1], v[2]});
    }
    return f.Ok();
}

// Size and water level may be left out and then keep the defaults of FinishPoolLayout, while the
// three spot lists are required.
bool ReadPool(FieldReader& fields, FinishPoolLayout& pool, std::string& error) {
    const nlohmann::json* json = fields.Get("finishPool", Required);
    if (!json) return false;
    FieldReader f(*json, "finishPool", error);
    f.OnlyKnown({"size", "waterLevel", "left", "center", "right"});
    f.Vec2("size", pool.Size, Optional.In(0, MaxDistance));
    f.Float("waterLevel", pool.WaterLevel, Optional.In(-MaxDistance, MaxDistance));
    // The chain stops at the first list that fails, so later lists are not read after a fault.
    return f.Ok() && ReadSpots(*json, "left", pool.Left, error) && ReadSpots(*json, "center", pool.Center, error) &&
           ReadSpots(*json, "right", pool.Right, error);
}

}  // namespace

std::optional<TrackBuildList> TrackBuildList::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "track", error);
    f.OnlyKnown({"name", "pieces", "speedBoosters", "waterRamps", "finishPool", "fog", "scenerySeed"});
    TrackBuildList track;
    f.String("name", track.Name);
    // The upper bound lies just below 2^64, about 1.845e19, so an accepted number fits the
    // unsigned 64-bit seed.
    f.UInt64("scenerySeed", track.ScenerySeed, Optional.In(0, 1.8e19));
    const nlohmann::json* pieces = f.Array("pieces", Required.AtMost(MaxPieces));
    if (!pieces) return std::nullopt;
    for (size_t i = 0; i < pieces->size(); ++i) {
        FieldReader p((*pieces)[i], fmt::format("pieces[{}]", i), error);
        p.OnlyKnown({"piece", "mirrorX", "jump"});
        TrackPieceEntry entry;
        p.String("piece", entry.Piece);
        p.Bool("mirrorX", entry.MirrorX, Optional);
        p.Bool("jump", entry.Jump, Optional);
        if (!p.Ok()) return std::nullopt;
        track.Pieces.push_back(entry);
    }
    if (!ReadPlacements(f, "speedBoosters", track.SpeedBoosters, error)) return std::nullopt;
    if (!ReadPlacements(f, "waterRamps", track.WaterRamps, error)) return std::nullopt;
    // Without a fog entry the defaults 60 and 700 stay; with one, both ends must be given.
    if (const nlohmann::json* fog = f.Get("fog", Optional)) {
        FieldReader g(*fog, "fog", error);
        g.OnlyKnown({"start", "end"});
        g.Float("start", track.FogStart, Required.In(0, MaxDistance));
        g.Float("end", track.FogEnd, Required.In(0, MaxDistance));
        // Compared only once both values have been read. Equal values fail too: start 60 with end
        // 60 is refused.
        if (g.Ok() && track.FogEnd <= track.FogStart) g.Fail("end", "must lie beyond the start");
        if (!g.Ok()) return std::nullopt;
    }
    if (!f.Ok() || !ReadPool(f, track.FinishPool, error)) return std::nullopt;
    return track;
}
