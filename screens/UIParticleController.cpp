// screens/UIParticleController.cpp — the pool fill at entry to Start.
#include "screens/UIParticleController.h"

#include "flow/GameErrors.h"
#include "screens/UIParticleSystem.h"

// Has each listed emitter fill its pool, passing over empty references. InitializePool returns
// early for an unpooled emitter.
void UIParticleController::Initialize() {
    for (const Ref<UIParticleSystem>& system : uiParticleSystems) {
        if (system) system->InitializePool();
    }
}

void UIParticleController::Enable() { throw NotImplementedError(); }
void UIParticleController::Disable() { throw NotImplementedError(); }
