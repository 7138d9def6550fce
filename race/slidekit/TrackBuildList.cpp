// race/slidekit/TrackBuildList.cpp — reading a track's build list.
#include "race/slidekit/TrackBuildList.h"

#include "engine/platform/FieldReader.h"

#include <fmt/format.h>

namespace {

bool ReadPlacements(FieldReader& fields, const char* key, std::vector<SlideElementPlacement>& out, std::string& error) {
    const nlohmann::json* list = fields.Array(key, Optional);
    if (!list) return fields.Ok();
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader f((*list)[i], fmt::format("{}[{}]", key, i), error);
        f.OnlyKnown({"node", "horizontal"});
        SlideElementPlacement p;
        f.Int("node", p.Node);
        f.Float("horizontal", p.Horizontal);
        if (!f.Ok()) return false;
        if (p.Horizontal < -1 || p.Horizontal > 1) {
            f.Fail("horizontal", "must be between -1 and 1");
            return false;
        }
        out.push_back(p);
    }
    return true;
}

bool ReadSpots(const nlohmann::json& pool, const char* key, std::vector<Vector3>& out, std::string& error) {
    FieldReader f(pool, "finishPool", error);
    const nlohmann::json* list = f.Array(key);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        float v[3];
        if (!FieldReader::ReadFloats((*list)[i], v, 3)) {
            error = fmt::format("finishPool.{}[{}]: is not a list of 3 numbers", key, i);
            return false;
        }
        out.push_back({v[0], v[1], v[2]});
    }
    return true;
}

bool ReadPool(FieldReader& fields, FinishPoolLayout& pool, std::string& error) {
    const nlohmann::json* json = fields.Get("finishPool", Required);
    if (!json) return false;
    FieldReader f(*json, "finishPool", error);
    f.OnlyKnown({"size", "waterLevel", "left", "center", "right"});
    f.Vec2("size", pool.Size, Optional);
    f.Float("waterLevel", pool.WaterLevel, Optional);
    return f.Ok() && ReadSpots(*json, "left", pool.Left, error) && ReadSpots(*json, "center", pool.Center, error) &&
           ReadSpots(*json, "right", pool.Right, error);
}

}  // namespace

std::optional<TrackBuildList> TrackBuildList::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "track", error);
    f.OnlyKnown({"name", "pieces", "speedBoosters", "waterRamps", "finishPool", "fog", "scenerySeed"});
    TrackBuildList track;
    f.String("name", track.Name);
    f.UInt64("scenerySeed", track.ScenerySeed, Optional);
    const nlohmann::json* pieces = f.Array("pieces");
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
    if (const nlohmann::json* fog = f.Get("fog", Optional)) {
        FieldReader g(*fog, "fog", error);
        g.OnlyKnown({"start", "end"});
        g.Float("start", track.FogStart);
        g.Float("end", track.FogEnd);
        if (g.Ok() && track.FogEnd <= track.FogStart) g.Fail("end", "must lie beyond the start");
        if (!g.Ok()) return std::nullopt;
    }
    if (!f.Ok() || !ReadPool(f, track.FinishPool, error)) return std::nullopt;
    return track;
}
