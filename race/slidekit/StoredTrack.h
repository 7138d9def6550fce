// race/slidekit/StoredTrack.h — a built track as the game loads it: the slide's chain of nodes
// and distances, the pieces with their recipes and placements (enough to rebuild and draw each
// mesh), boosters and ramps, the finish pool, fog and scenery. Written by the track builder as
// JSON text with a fixed layout, so the same build list always gives the same bytes.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/slidekit/PathNode.h"
#include "race/slidekit/SlidePieceRecipe.h"
#include "race/slidekit/TrackBuildList.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct StoredPiece {
    SlidePieceRecipe Recipe;
    bool MirrorX = false;
    bool Jump = false;
    std::string Material;
    // The piece object's placement in the slide's space.
    Vector3 Position;
    Quaternion Rotation;
    // Chain indices of the piece's first and last kept nodes.
    int FirstNode = 0;
    int LastNode = 0;
    // Chain indices of the nodes flown over (jumps); -1 when none.
    int FirstAirborneNode = -1;
    int LastAirborneNode = -1;
};

struct SceneryProp {
    std::string Kind;
    Vector3 Position;
    float Yaw = 0;  // degrees about the world vertical
    float Scale = 1;
};

struct StoredFinishPool {
    Vector3 Position;       // the pool frame's origin: under the last node at water level
    Quaternion Rotation;    // +z along the slide's last heading, level
    Vector2 Size;           // across and along
    std::vector<Vector3> Left;    // landing spots in the slide's space
    std::vector<Vector3> Center;
    std::vector<Vector3> Right;
};

struct StoredTrack {
    static constexpr int CurrentFormat = 1;

    std::string Name;
    // The node at which racers land on the slide proper (the last point of the entrance drop).
    int EntranceNode = 0;
    std::vector<PathNode> Nodes;
    std::vector<float> NodeDistances;
    std::vector<StoredPiece> Pieces;
    std::vector<SlideElementPlacement> SpeedBoosters;
    std::vector<SlideElementPlacement> WaterRamps;
    StoredFinishPool FinishPool;
    float FogStart = 0;
    float FogEnd = 0;
    std::vector<SceneryProp> Scenery;

    // The text of the stored file. Floats in their shortest exact form, one node a line.
    std::string ToJson() const;
    // Nothing, and one line naming the field in `error`, on faulty input.
    static std::optional<StoredTrack> FromJson(const nlohmann::json& json, std::string& error);
};
