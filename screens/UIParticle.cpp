// screens/UIParticle.cpp — drawing a particle's lifetime, speed and drift, and moving it.
#include "screens/UIParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Holds one particle's flight: its random lifetime, speed and direction, its motion each frame,
// and its switching on and off. The constructor draws the first flight through Initialize and
// leaves the particle alive; Enable draws a new one each time a disabled particle returns. The
// owner counts the lifetime down, and Move reads it to place a particle that has a destination.
UIParticle::UIParticle(Image& image, float lifetimeMin, float lifetimeMax, float speedMin, float speedMax,
                       bool isPooled)
    : image(&image),
      particleObject(&image.GetGameObject()),
      movement(UIParticleMovement::SimpleDirectional),
      lifetimeMin(lifetimeMin),
      lifetimeMax(lifetimeMax),
      speedMin(speedMin),
      speedMax(speedMax),
      isPooled(isPooled) {
    Initialize();
}

UIParticle::UIParticle(Image& image, float lifetimeMin, float lifetimeMax, float speedMin, float speedMax,
                       bool isPooled, RectTransform* destination)
    : UIParticle(image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled) {
    movement = UIParticleMovement::SingleDestination;
    this->destination = destination;
}

void UIParticle::Initialize() {
    startLifeTime = lifetime = Random::Range(lifetimeMin, lifetimeMax);
    speed = Random::Range(speedMin, speedMax);
    const float r1 = Random::Range(-1.0f, 1.0f);
    const float r2 = Random::Range(-1.0f, 1.0f);
    direction = Vector2(r1 * speed, r2 * speed);
    if (!image) return;
    RectTransform& rt = image->GetRectTransform();
    // The reset comes before the canvas position is read, so startPosition is the emitter's point
    // and not where the last flight ended.
    rt.SetAnchoredPosition(Vector2::Zero());
    startPosition = rt.CanvasPosition();
}

void UIParticle::Move() {
    if (!image) return;
    RectTransform& rt = image->GetRectTransform();
    if (movement == UIParticleMovement::SimpleDirectional) {
        rt.SetAnchoredPosition(rt.AnchoredPosition() + direction);
        return;
    }
    const float elapsed = startLifeTime - lifetime;
    const Vector2 drift = startPosition + direction * (elapsed * speed);
    const Vector2 target = destination ? destination->CanvasPosition() : drift;
    // The drift path is blended toward the target by the share of life used: with 2 seconds at the
    // start and 0.5 left, t is 0.75. A zero lifetime counts as finished, which avoids dividing by
    // zero.
    const float t = startLifeTime > 0 ? elapsed / startLifeTime : 1;
    rt.SetCanvasPosition(Vector2::Lerp(drift, target, t));
}

void UIParticle::Enable() {
    if (isAlive) return;
    Initialize();
    if (particleObject) particleObject->SetActive(true);
    isAlive = true;
}

void UIParticle::Disable() {
    if (!isAlive) return;
    if (particleObject) {
        if (isPooled) {
            particleObject->SetActive(false);
        } else {
            Object::Destroy(particleObject.Get());
        }
    }
    isAlive = false;
}
