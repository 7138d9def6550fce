// race/RippleParticleEffect.h — the ripple that rings a finished racer in the pool: a pooled
// particle effect that stays over its racer after everything else has moved in the frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "race/ParticleEffect.h"

class RippleParticleEffect : public ParticleEffect {
public:
    // How far above the racer's origin, along the racer's up, the ripple sits (world units).
    static constexpr float HeightAboveCharacter = 0.6f;

    void SetCharacterTransform(Transform* character) { characterTransform = character; }
    Transform* CharacterTransform() const { return characterTransform.Get(); }

    // After the racers' own glide and the camera.
    int ExecutionOrder() const override { return 2000; }

protected:
    void LateUpdate() override;

private:
    Ref<Transform> characterTransform;
};
