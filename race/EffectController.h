// race/EffectController.h — hands out the slide world's pooled particle effects: the hit sparks
// of a bump, the splash and the ripple of a racer reaching the pool. Ten of each are made when
// the controller is created, so a race creates no effect objects; each frame the effects whose
// systems have all stopped go back to the pool. Every racer that crosses the finish line gets
// its splash and ripple here (through Movement::FinishLineCrossed).
//
// Callers: EffectController::Instance()->InstantiateHitParticles(point, rotation) when two
// racers bump (null-check Instance(): the game goes on without effects).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "flow/ControllerBehaviour.h"
#include "race/ParticleEffect.h"
#include "race/RippleParticleEffect.h"

#include <cstdint>
#include <utility>
#include <vector>

class Movement;

// The templates of the three effects (prefabs whose root carries a ParticleEffect, a
// RippleParticleEffect for the ripple). Any may be null: that effect is then never shown.
struct EffectTemplates {
    const Prefab* hitParticleEffect = nullptr;
    const Prefab* splashParticleEffect = nullptr;
    const Prefab* rippleParticleEffect = nullptr;
};

class EffectController : public ControllerBehaviour<EffectController> {
public:
    static constexpr int PooledPerEffect = 10;

    explicit EffectController(EffectTemplates templates = {});

    // A bump: sparks at `position` turned by `rotation`, under the controller's object.
    // Null when there is no hit template.
    ParticleEffect* InstantiateHitParticles(const Vector3& position, const Quaternion& rotation);
    // The finish splash under `parent`, turned by the template's own rotation and then `rotation`.
    ParticleEffect* InstantiateSplashParticles(const Vector3& position, const Quaternion& rotation, GameObject* parent);
    // The ripple, placed as the splash, which then follows `parent`.
    RippleParticleEffect* InstantiateRippleParticles(const Vector3& position, const Quaternion& rotation, GameObject* parent);

    // Not part of the race's protocol: calling them is a programming error.
    void Initialize() override;
    void Enable() override;
    void Disable() override;

    // The effects handed out and not yet given back.
    int InstantiatedCount() const { return static_cast<int>(instantiatedParticleEffects.size()); }
    // The recorded effect under `key`, or null.
    ParticleEffect* Find(uint32_t key) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Idle instances of one template, the last given back first.
    struct Stack {
        const Prefab* prefab = nullptr;
        Quaternion rotation;  // the template's own rotation, as its prefab builds it
        std::vector<Ref<ParticleEffect>> idle;
    };

    void PopulatePool(const Prefab* prefab, int count);
    ParticleEffect* TakeFromPool(const Prefab* prefab, Transform* parent, const Vector3& position, const Quaternion& rotation);
    void GiveBack(ParticleEffect& effect, const Prefab* prefab);
    Stack* StackOf(const Prefab* prefab);
    ParticleEffect* Clone(Stack& stack, Transform* parent);
    void Record(ParticleEffect& effect, const Prefab* prefab);
    void OnFinishLineCrossed(Movement& racer);

    EffectTemplates templates;
    std::vector<Stack> pool;
    // Handed-out effects by key, and which template each came from.
    struct Shown {
        uint32_t key;
        Ref<ParticleEffect> effect;
        const Prefab* prefab;
    };
    std::vector<Shown> instantiatedParticleEffects;
    std::vector<Shown> removableObjects;
    EventSubscription finishLineCrossed;
};
