// scenes/look/SceneryProps.h — the low-poly props that stand on a track's island, by kind ("Palm",
// "Tree", "Rock", "Bush", "Hut", "Tower"; any other kind draws as a rock), in the colours of the
// track's theme. Each prop is appended to a merged scenery mesh at its placement; `seed` picks
// its colours and small variations, so the same prop always looks the same.
#pragma once

#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <string_view>

class LowPolyMesh;
struct TrackLookTheme;

class SceneryProps {
public:
    // `frame` puts the prop's base on the ground (y up), turned and scaled.
    static void Append(LowPolyMesh& mesh, std::string_view kind, const Matrix4x4& frame, const TrackLookTheme& theme,
                       uint32_t seed);
};
