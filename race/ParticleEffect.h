// race/ParticleEffect.h — a pooled particle effect of the slide world (a bump, the finish splash,
// the ripple): every particle system of its object and children, played when the effect is handed
// out, and a key naming each hand-out so the effect controller can tell them apart.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>
#include <vector>

class ParticleEffect : public Component {
public:
    // The pool's callbacks, in its slot order: handed out, given back, just cloned.
    virtual void OnInstantiated();
    virtual void OnDestroyed();
    virtual void OnPopulated();

    const std::vector<Ref<ParticleSystem>>& ParticleSystems() const { return particleSystems; }
    // True while handed out.
    bool Active() const { return active; }
    // Identity of the current hand-out; a fresh one each time, wrapping after 2^32.
    uint32_t Key() const { return key; }
    // True while any of its systems still emits or has particles alive.
    bool IsAnyPlaying() const;

    // The key the next hand-out takes (shared by every kind of effect).
    static uint32_t NextKey() { return nextKey; }
    static void SetNextKey(uint32_t value) { nextKey = value; }

private:
    std::vector<Ref<ParticleSystem>> particleSystems;
    bool active = false;
    uint32_t key = 0;
    static inline RunLocal<uint32_t> nextKey{0};
};
