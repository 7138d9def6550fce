// race/slidekit/TrackBuildList.h — a track as authored in content/tracks/NN.build.json: the
// pieces in order, the boosters and ramps by path node and horizontal position, the landing
// spots in the finish pool, fog and the scenery seed.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TrackPieceEntry {
    std::string Piece;
    bool MirrorX = false;
    bool Jump = false;
};

// A booster or ramp: the path node it stands at and its position across the slide (-1 ... 1).
struct SlideElementPlacement {
    int Node = 0;
    float Horizontal = 0;
    friend bool operator==(const SlideElementPlacement&, const SlideElementPlacement&) = default;
};

// The pool at the bottom. Its frame: origin WaterLevel below the slide's last node (on the
// water), +z along the slide's last heading, +y up; landing spots are given in that frame.
struct FinishPoolLayout {
    Vector2 Size{44, 60};    // across and along, world units; the pool starts under the last node
    float WaterLevel = -1.5f;  // relative to the last node
    std::vector<Vector3> Left;
    std::vector<Vector3> Center;
    std::vector<Vector3> Right;
};

struct TrackBuildList {
    std::string Name;
    std::vector<TrackPieceEntry> Pieces;
    std::vector<SlideElementPlacement> SpeedBoosters;
    std::vector<SlideElementPlacement> WaterRamps;
    FinishPoolLayout FinishPool;
    float FogStart = 60;
    float FogEnd = 700;
    uint64_t ScenerySeed = 1;

    // Nothing, and one line naming the field in `error`, on faulty input.
    static std::optional<TrackBuildList> FromJson(const nlohmann::json& json, std::string& error);
};
