// race/EffectController.cpp — the effect pool, the hand-outs and the per-frame retire pass.
#include "race/EffectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameErrors.h"
#include "race/Movement.h"

#include <algorithm>

// Moves effects between two places: a stack of idle instances for each template, and the list of
// those now shown. A hand-out pops an instance from its stack, or clones one when the stack is
// empty, then places and records it. Update looks through the shown list and pushes finished
// effects back on the stack of the template stored with them. Both sides hold Refs and check them,
// because an effect hung under a racer can be destroyed along with it. The finish event leads to
// the same hand-outs as a direct call.
EffectController::EffectController(EffectTemplates value) : templates(value) {
    // Three kinds, ten of each: the lists never grow during a race unless more are shown at once.
    instantiatedParticleEffects.reserve(3 * PooledPerEffect);
    removableObjects.reserve(3 * PooledPerEffect);
}

void EffectController::Awake() {
    ControllerBehaviour<EffectController>::Awake();
    // A null template gets no stack, so its later hand-outs find none and return null.
    for (const Prefab* prefab : {templates.hitParticleEffect, templates.splashParticleEffect, templates.rippleParticleEffect}) {
        if (prefab) PopulatePool(prefab, PooledPerEffect);
    }
}

void EffectController::OnEnable() {
    // The handler captures this, so OnDisable has to remove the subscription.
    finishLineCrossed = Movement::FinishLineCrossed().Add([this](Movement& racer) { OnFinishLineCrossed(racer); });
}

void EffectController::OnDisable() { Movement::FinishLineCrossed().Remove(finishLineCrossed); }

void EffectController::Initialize() { throw NotImplementedError(); }
void EffectController::Enable() { throw NotImplementedError(); }
void EffectController::Disable() { throw NotImplementedError(); }

// Unlike the splash and the ripple, the sparks take the given rotation alone, without the
// template's own.
ParticleEffect* EffectController::InstantiateHitParticles(const Vector3& position, const Quaternion& rotation) {
    return TakeFromPool(templates.hitParticleEffect, &GetTransform(), position, rotation);
}

ParticleEffect* EffectController::InstantiateSplashParticles(const Vector3& position, const Quaternion& rotation,
                                                             GameObject* parent) {
    const Stack* stack = StackOf(templates.splashParticleEffect);
    if (!stack) return nullptr;
    return TakeFromPool(templates.splashParticleEffect, parent ? &parent->GetTransform() : nullptr, position,
                        stack->rotation * rotation);
}

RippleParticleEffect* EffectController::InstantiateRippleParticles(const Vector3& position, const Quaternion& rotation,
                                                                   GameObject* parent) {
    const Stack* stack = StackOf(templates.rippleParticleEffect);
    if (!stack) return nullptr;
    // If the template carries some other ParticleEffect, the cast gives null although the effect
    // is already shown and recorded; Update still retires it.
    auto* ripple = dynamic_cast<RippleParticleEffect*>(TakeFromPool(
        templates.rippleParticleEffect, parent ? &parent->GetTransform() : nullptr, position, stack->rotation * rotation));
    // Passed even when null, because a reused ripple may have been given another racer's transform
    // before.
    if (ripple) ripple->SetCharacterTransform(parent ? &parent->GetTransform() : nullptr);
    return ripple;
}

ParticleEffect* EffectController::Find(uint32_t key) const {
    for (const Shown& shown : instantiatedParticleEffects) {
        if (shown.key == key) return shown.effect.Get();
    }
    return nullptr;
}

void EffectController::Update() {
    // Finished entries are copied out first, since erasing from the shown list while looping over
    // it would invalidate the loop.
    removableObjects.clear();
    for (const Shown& shown : instantiatedParticleEffects) {
        if (!shown.effect || !shown.effect->IsAnyPlaying()) removableObjects.push_back(shown);
    }
    for (const Shown& removable : removableObjects) {
        // Matched by key, because the Ref of a destroyed effect no longer identifies it.
        std::erase_if(instantiatedParticleEffects, [&](const Shown& s) { return s.key == removable.key; });
        // An effect destroyed with the racer it was attached to is simply forgotten.
        if (removable.effect) GiveBack(*removable.effect, removable.prefab);
    }
}

void EffectController::OnFinishLineCrossed(Movement& racer) {
    // Movement raises the event before its glide into the pool begins, so both effects start where
    // the racer left the slide.
    Transform& t = racer.CachedTransform();
    InstantiateSplashParticles(t.Position(), t.Rotation(), &t.GetGameObject());
    InstantiateRippleParticles(t.Position(), t.Rotation(), &t.GetGameObject());
}

// The result points into the pool vector, so it must not be kept across a PopulatePool that adds a
// stack.
EffectController::Stack* EffectController::StackOf(const Prefab* prefab) {
    if (!prefab) return nullptr;
    for (Stack& stack : pool) {
        if (stack.prefab == prefab) return &stack;
    }
    return nullptr;
}

ParticleEffect* EffectController::Clone(Stack& stack, Transform* parent) {
    GameObject* object = Object::Instantiate(*stack.prefab, parent);
    auto* effect = object->GetComponent<ParticleEffect>();
    if (!effect) {
        Log::Error("EffectController: the effect template {} has no ParticleEffect", stack.prefab->Name());
        Object::Destroy(object);
        return nullptr;
    }
    effect->OnPopulated();
    return effect;
}

// A template without a ParticleEffect ends the loop at the first clone, so one error is logged
// here instead of ten. Its empty stack stays, and each later hand-out tries to clone again.
void EffectController::PopulatePool(const Prefab* prefab, int count) {
    if (StackOf(prefab)) return;
    Stack& stack = pool.emplace_back();
    stack.prefab = prefab;
    stack.idle.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ParticleEffect* effect = Clone(stack, &GetTransform());
        if (!effect) return;
        // Read before any hand-out overwrites it, and as a local rotation so that the controller's
        // own does not mix in.
        if (i == 0) stack.rotation = effect->GetTransform().LocalRotation();
        stack.idle.emplace_back(effect);
    }
}

ParticleEffect* EffectController::TakeFromPool(const Prefab* prefab, Transform* parent, const Vector3& position,
                                               const Quaternion& rotation) {
    Stack* stack = StackOf(prefab);
    if (!stack) return nullptr;
    ParticleEffect* effect = nullptr;
    while (!effect && !stack->idle.empty()) {
        effect = stack->idle.back().Get();  // dead instances (destroyed with a racer) are dropped
        stack->idle.pop_back();
    }
    if (!effect) effect = Clone(*stack, nullptr);
    if (!effect) return nullptr;
    effect->OnInstantiated();
    effect->GetTransform().SetParent(parent, true);
    // Set after the parent, so that the change of parent cannot disturb the pose.
    effect->GetTransform().SetPositionAndRotation(position, rotation);
    Record(*effect, prefab);
    return effect;
}

void EffectController::Record(ParticleEffect& effect, const Prefab* prefab) {
    const Shown shown{effect.Key(), &effect, prefab};
    const auto same = std::find_if(instantiatedParticleEffects.begin(), instantiatedParticleEffects.end(),
                                   [&](const Shown& s) { return s.key == shown.key; });
    // Keeps one entry for each key, on which the count and Update's erasing rely.
    if (same != instantiatedParticleEffects.end()) *same = shown;
    else instantiatedParticleEffects.push_back(shown);
}

void EffectController::GiveBack(ParticleEffect& effect, const Prefab* prefab) {
    effect.OnDestroyed();
    if (Stack* stack = StackOf(prefab)) stack->idle.emplace_back(&effect);
}
