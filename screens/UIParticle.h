// screens/UIParticle.h — one particle of a UI particle system: an image that either drifts
// away from its emitter (SimpleDirectional) or flies to a target element
// (SingleDestination), alive for a random lifetime.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class GameObject;
class Image;
class RectTransform;

enum class UIParticleMovement { SimpleDirectional = 0, SingleDestination = 1 };

class UIParticle {
public:
    UIParticle(Image& image, float lifetimeMin, float lifetimeMax, float speedMin, float speedMax, bool isPooled);
    UIParticle(Image& image, float lifetimeMin, float lifetimeMax, float speedMin, float speedMax, bool isPooled,
               RectTransform* destination);

    bool IsAlive() const { return isAlive; }
    Image* GetImage() const { return image.Get(); }
    // Seconds left.
    float Lifetime() const { return lifetime; }
    void SetLifetime(float value) { lifetime = value; }
    UIParticleMovement Movement() const { return movement; }

    // One frame of motion.
    void Move();
    // Back in flight from the emitter's point (only when not alive).
    void Enable();
    // Out of flight: deactivated when pooled, destroyed otherwise (only when alive).
    void Disable();

private:
    void Initialize();

    Ref<Image> image;
    Ref<GameObject> particleObject;
    Ref<RectTransform> destination;
    UIParticleMovement movement;
    float lifetimeMin, lifetimeMax, speedMin, speedMax;
    bool isPooled;
    bool isAlive = true;
    float lifetime = 0;
    float startLifeTime = 0;
    float speed = 0;
    Vector2 startPosition;  // canvas units, at the last initialization
    Vector2 direction;      // canvas units per frame (drift)
};
