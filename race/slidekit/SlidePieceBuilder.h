// race/slidekit/SlidePieceBuilder.h — turns a piece recipe into its mesh: a spine of frames
// sampled along the centre line, one cross-section ring per frame. The piece starts at its
// local origin heading +z with +y up; every piece but the start joins its neighbours at the
// junction slope, level across, so pieces chain in any order.
#pragma once

#include "race/slidekit/MeshData.h"
#include "race/slidekit/SlidePieceRecipe.h"

#include "engine/math/Vector3.h"

#include <vector>

// A point of the start piece's entrance drop, in the piece's local space. The last one is
// where the slide proper begins; its forward and up are the slide's there.
struct EntranceMarker {
    Vector3 Position;
    Vector3 Forward;
    Vector3 Up;
};

struct SlidePieceGeometry {
    // Ring 0 is the lead anchor one step before the first centre-line ring, the last ring the
    // tail anchor one step after the last; neither is drawn.
    MeshData Mesh;
    float RingSpacing = 0;
    int CenterLineRings = 0;
    // Centre-line nodes of the piece flown over rather than slid on (jumps): first and last,
    // or -1 when none.
    int FirstAirborneNode = -1;
    int LastAirborneNode = -1;
    std::vector<EntranceMarker> Entrance;
};

class SlidePieceBuilder {
public:
    // Slope at every junction, degrees downhill.
    static constexpr float JunctionSlopeDegrees = 6.0f;
    // Wanted distance between centre-line rings; each piece divides its length evenly.
    static constexpr float TargetRingSpacing = 2.0f;
    // Distance between the markers of the entrance drop.
    static constexpr float EntranceStep = 1.8f;

    static SlidePieceGeometry Build(const SlidePieceRecipe& recipe);
};
