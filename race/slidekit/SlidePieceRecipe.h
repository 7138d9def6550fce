// race/slidekit/SlidePieceRecipe.h — the recipe of one procedurally generated slide piece: its
// family and the few numbers that shape it. The piece library holds the game's recipes.
#pragma once

#include <string>

enum class PieceShape {
    Start,     // the launch platform and chute, followed by the entrance drop onto the slide
    Straight,  // no turn, the junction slope throughout
    Curve,     // one turn with banking, the turn rate easing in and out
    SBend,     // a turn one way and straight back the other
    Helix,     // a long turn at a steady rate, descending more steeply so it clears itself
    Drop,      // the slope steepens and eases back
    RunOut,    // the slope flattens and eases back
    Jump,      // a kicker, a gap in the slide flown over, and a landing
    Finish,    // the last piece: the slope flattens out into the pool
};

struct SlidePieceRecipe {
    std::string Name;
    PieceShape Shape = PieceShape::Straight;
    float Length = 40;  // along the centre line, world units (Start: the chute only)
    float Turn = 0;     // heading change in degrees, positive to the right (SBend: the first turn)
    float Bank = 0;     // peak roll toward the inside of the turn, degrees
    float Slope = 0;    // Drop: extra slope, RunOut: slope taken away, Helix: slope in the turn (degrees)
    float Ease = 0.15f;  // Helix: share of the length at each end over which the turn eases
    // Jump: slope of the kicker's lip (uphill), of the landing, and the gap's length.
    float KickSlope = 0;
    float LandSlope = 0;
    float Gap = 0;
    // Start: centre-line nodes of the platform and chute, and markers of the entrance drop.
    int StartNodes = 0;
    int EntranceMarkers = 0;
};
