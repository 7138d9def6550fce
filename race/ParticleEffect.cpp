// race/ParticleEffect.cpp — playing and stopping effects with their children.
#include "race/ParticleEffect.h"

#include "engine/core/GameObject.h"

void ParticleEffect::Play() {
    for (ParticleEffect* e : GetGameObject().GetComponentsInChildren<ParticleEffect>(true)) {
        e->isEmitting = true;
        ++e->timesPlayed;
    }
}

void ParticleEffect::StopEmitting() {
    for (ParticleEffect* e : GetGameObject().GetComponentsInChildren<ParticleEffect>(true)) e->isEmitting = false;
}
