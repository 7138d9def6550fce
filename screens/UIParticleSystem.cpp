// screens/UIParticleSystem.cpp — the pool, bursts, continuous emission and the per-frame
// fade and motion of the particles in flight.
#include "screens/UIParticleSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

// Emits image particles and carries them through their flight. A pooled emitter fills its idle
// list once; Emit moves particles from there to the in-flight list, and Update ages, fades and
// moves them, then returns the expired ones to the idle list. An unpooled emitter clones a new
// image for each particle and drops it at the end. Continuous emission is a routine that calls
// Emit at intervals.
void UIParticleSystem::Awake() { InitializePool(); }

void UIParticleSystem::OnEnable() {
    // Only a pool fill sets isInitialized, so the automatic start applies to pooled emitters.
    if (isInitialized && startOnEnable) StartRoutine(EmitContinuous(continuousEmitDelay));
}

void UIParticleSystem::OnDisable() {
    if (isInitialized && startOnEnable) StopAllRoutines();
}

// A clone of the template under the emitter, centred on the emitter's pivot.
Image* UIParticleSystem::CloneTemplate() {
    if (!particleImageTemplate) {
        Log::Error("UIParticleSystem: {} has no particle template", GetGameObject().Name());
        return nullptr;
    }
    GameObject* clone = Object::Instantiate(*particleImageTemplate, &GetTransform());
    Image* image = clone->GetComponent<Image>();
    if (!image) {
        Log::Error("UIParticleSystem: the particle template {} has no image", particleImageTemplate->Name());
        Object::DestroyImmediate(clone);
        return nullptr;
    }
    RectTransform& rt = image->GetRectTransform();
    const Vector2 pivot = RectTransform::Of(GetGameObject())->Pivot();
    // With both anchors on the emitter's pivot, the zero anchored position set by UIParticle's
    // Initialize puts the particle at that point.
    rt.SetAnchors(pivot, pivot);
    // Particles fly over other screen elements and must not catch input meant for them.
    image->SetRaycastTarget(false);
    return image;
}

std::unique_ptr<UIParticle> UIParticleSystem::CreateUIParticle() {
    Image* image = CloneTemplate();
    if (!image) return nullptr;
    image->SetColor(color);
    if (particleMovement == UIParticleMovement::SingleDestination) {
        return std::make_unique<UIParticle>(*image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled,
                                            destination.Get());
    }
    return std::make_unique<UIParticle>(*image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled);
}

void UIParticleSystem::InitializePool() {
    if (!isPooled || isInitialized) return;
    enabledUIParticles.reserve(static_cast<size_t>(std::max(amount, 0)));
    disabledUIParticles.reserve(static_cast<size_t>(std::max(amount, 0)));
    for (int i = 0; i < amount; ++i) {
        std::unique_ptr<UIParticle> particle = CreateUIParticle();
        // A failed clone ends the fill, yet the pool still counts as initialized, so a later call
        // does not try again or repeat the error.
        if (!particle) break;
        particle->GetImage()->SetSprite(particleSprite);
        // A new particle starts alive, so this call takes effect and deactivates its object until
        // a burst enables it.
        particle->Disable();
        disabledUIParticles.push_back(std::move(particle));
    }
    isInitialized = true;
}

void UIParticleSystem::Emit(bool emitHalf) {
    // The half is rounded down: an amount of 5 gives 2 particles.
    const int count = emitHalf ? amount / 2 : amount;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<UIParticle> particle;
        if (!disabledUIParticles.empty()) {
            // Taken from the front while Update returns particles at the back, so the one idle
            // longest flies next.
            particle = std::move(disabledUIParticles.front());
            disabledUIParticles.erase(disabledUIParticles.begin());
            // A particle whose image was destroyed from outside can never show again.
            if (!particle || !particle->GetImage()) {
                Log::Error("UIParticleSystem: Pooled UIParticle is null!");
                return;
            }
            particle->Enable();
        } else if (isPooled) {
            // A dry pool cuts the burst short: with an amount of 10 and 7 in flight, a full burst
            // launches 3.
            return;
        } else {
            Image* image = CloneTemplate();
            if (!image) return;
            particle = std::make_unique<UIParticle>(*image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled);
        }
        particle->GetImage()->SetSprite(particleSprite);
        enabledUIParticles.push_back(std::move(particle));
    }
}

void UIParticleSystem::EmitContinuous() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(EmitContinuous(continuousEmitDelay));
}

void UIParticleSystem::StopEmittingContinuous() { StopAllRoutines(); }

// The loop has no exit of its own; it runs until the component's routines are stopped. The delay
// is a copy, so a change to continuousEmitDelay counts from the next start.
Routine UIParticleSystem::EmitContinuous(float emitDelay) {
    co_await EndOfFrame();
    Emit(true);
    while (true) {
        co_await Seconds(emitDelay);
        Emit(false);
    }
}

// Fades the particle over its last second (and, when it flies to a target, as it closes
// in), then moves it.
void UIParticleSystem::Step(UIParticle& particle, float deltaTime) const {
    // Time is counted before the presenting test, so particles still expire and go back to the
    // pool when nothing is drawn.
    particle.SetLifetime(particle.Lifetime() - deltaTime);
    if (!Application::IsPresenting()) return;  // where it flies and how it fades are only seen
    float alpha = std::min(particle.Lifetime(), 1.0f);
    Image* image = particle.GetImage();
    if (!image) return;
    if (particleMovement == UIParticleMovement::SingleDestination && destination) {
        const Vector2 offset = image->GetRectTransform().CanvasPosition() - destination->CanvasPosition();
        const float distanceSquared = offset.SqrMagnitude();
        // The fade sets in close to the target: 2 canvas units away the limit is 0.75, and at 1
        // unit or less it is zero or below, which the clamp turns into 0. Distance zero is handled
        // apart because it would divide by zero.
        alpha = distanceSquared > 0 ? std::min(alpha, 1 - 1 / distanceSquared) : 0;
    }
    image->SetColor(color.WithAlpha(Mathf::Clamp01(alpha)));
    particle.Move();
}

void UIParticleSystem::Update() {
    const float deltaTime = Time::DeltaTime();
    // Runs from the back so that erasing entry i moves only entries already visited.
    for (size_t i = enabledUIParticles.size(); i-- > 0;) {
        UIParticle& particle = *enabledUIParticles[i];
        if (!particle.IsAlive()) continue;
        if (particle.Lifetime() > 0) Step(particle, deltaTime);
        // Tested again after Step, so a particle that runs out in this frame is retired in the
        // same frame.
        if (particle.Lifetime() > 0) continue;
        particle.Disable();
        std::unique_ptr<UIParticle> done = std::move(enabledUIParticles[i]);
        enabledUIParticles.erase(enabledUIParticles.begin() + static_cast<std::ptrdiff_t>(i));
        // When not pooled, the particle is freed as `done` leaves scope; Disable has already
        // destroyed its object.
        if (isPooled) disabledUIParticles.push_back(std::move(done));
    }
}
