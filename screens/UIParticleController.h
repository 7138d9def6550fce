// screens/UIParticleController.h — fills the pools of the main scene's UI particle emitters at
// every race set-up (a second fill of an emitter is skipped).
#pragma once

#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"

#include <vector>

class UIParticleSystem;

class UIParticleController : public ControllerBehaviour<UIParticleController> {
public:
    std::vector<Ref<UIParticleSystem>> uiParticleSystems;

    void Initialize() override;
    // Not supported: nothing calls them.
    void Enable() override;
    void Disable() override;
};
