// race/TrackEnvironment.h — what a track scene's surroundings look like: linear fog distances
// and the finish pool's size, for the renderer; the scenery props are child objects carrying
// a SceneryItem each.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <string>

class TrackEnvironment : public Component {
public:
    float FogStart = 60;  // world units from the camera
    float FogEnd = 700;
    Vector2 PoolSize{44, 60};  // across and along, world units, from under the slide's end
};

// A prop of the scenery, drawn by kind at its object's placement (scale in the object).
class SceneryItem : public Component {
public:
    std::string Kind;
};
