// race/FogHandler.h — a track scene's fog: when the scene starts it sets the distances of the
// world's linear fog to the track's own.
#pragma once

#include "engine/core/Component.h"

class FogHandler : public Component {
public:
    // World units from the camera: no fog before the start, all fog from the end on.
    float FogStartDistance() const { return fogStartDistance; }
    float FogEndDistance() const { return fogEndDistance; }
    void SetFogDistances(float start, float end) {
        fogStartDistance = start;
        fogEndDistance = end;
    }

protected:
    void Start() override;

private:
    float fogStartDistance = 250;
    float fogEndDistance = 1000;
};
