// race/TrackEnvironment.h — the distances of a track's linear fog, authored with the track (its
// build list) and kept on the track scene's root for the fog handler to apply when it starts.
#pragma once

#include "engine/core/Component.h"

class TrackEnvironment : public Component {
public:
    float FogStart = 60;  // world units from the camera
    float FogEnd = 700;
};
