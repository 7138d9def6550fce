// race/RippleParticleEffect.cpp — keeping the ripple over its racer.
#include "race/RippleParticleEffect.h"

void RippleParticleEffect::LateUpdate() {
    if (!Active() || !characterTransform) return;
    GetTransform().SetPosition(characterTransform->Position() + characterTransform->Up() * HeightAboveCharacter);
}
