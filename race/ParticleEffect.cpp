// race/ParticleEffect.cpp — what a hand-out and a give-back do to an effect.
#include "race/ParticleEffect.h"

#include "engine/core/GameObject.h"

void ParticleEffect::OnPopulated() {
    GetGameObject().SetActive(false);
    particleSystems.clear();
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) particleSystems.emplace_back(system);
}

void ParticleEffect::OnInstantiated() {
    GetGameObject().SetActive(true);
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (system) system->Play(false);
    }
    active = true;
    key = nextKey.Value()++;  // unsigned: wraps from the largest value to 0
}

void ParticleEffect::OnDestroyed() {
    GetGameObject().SetActive(false);
    active = false;
}

bool ParticleEffect::IsAnyPlaying() const {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (system && system->IsPlaying()) return true;
    }
    return false;
}
