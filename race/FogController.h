// race/FogController.h — the main scene's handle on the world's fog, for code that changes the
// fog distances during a race. It takes no part in the race's steps.
#pragma once

#include "flow/ControllerBehaviour.h"

class FogController : public ControllerBehaviour<FogController> {
public:
    // World units from the camera.
    void SetFogValues(float fogStartDistance, float fogEndDistance);

    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
