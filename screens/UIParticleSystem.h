// screens/UIParticleSystem.h — an emitter of UI particles on a screen element: bursts of sprite
// images that scatter and fade, or fly to a target element (coins flying to a counter).
// A pooled emitter makes its particles once and reuses them; a burst never makes more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "screens/UIParticle.h"

#include <memory>
#include <vector>

class Prefab;
struct Sprite;

class UIParticleSystem : public Component {
public:
    // Builds one particle: an object with a RectTransform and an Image.
    const Prefab* particleImageTemplate = nullptr;
    const Sprite* particleSprite = nullptr;
    Color color = Color::White();
    int amount = 10;  // per burst, and the pool size
    float lifetimeMin = 1.5f, lifetimeMax = 2;
    float speedMin = 5, speedMax = 6;
    bool isPooled = true;
    float continuousEmitDelay = 1;  // seconds between bursts of continuous emission
    UIParticleMovement particleMovement = UIParticleMovement::SimpleDirectional;
    Ref<RectTransform> destination;
    bool startOnEnable = false;

    // One burst: `amount` particles, or half of them.
    void Emit(bool emitHalf);
    // Half a burst at the end of this frame, then a full one every `continuousEmitDelay`.
    void EmitContinuous();
    void StopEmittingContinuous();
    // Particles take the colour from their next frame on.
    void ChangeParticleSystemColor(const Color& value) { color = value; }
    void InitializePool();

    bool IsInitialized() const { return isInitialized; }
    size_t ParticlesInFlight() const { return enabledUIParticles.size(); }
    size_t IdleParticles() const { return disabledUIParticles.size(); }
    const std::vector<std::unique_ptr<UIParticle>>& ParticlesInFlightList() const { return enabledUIParticles; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Image* CloneTemplate();
    std::unique_ptr<UIParticle> CreateUIParticle();
    Routine EmitContinuous(float emitDelay);
    void Step(UIParticle& particle, float deltaTime) const;

    std::vector<std::unique_ptr<UIParticle>> enabledUIParticles;
    std::vector<std::unique_ptr<UIParticle>> disabledUIParticles;
    bool isInitialized = false;
};
