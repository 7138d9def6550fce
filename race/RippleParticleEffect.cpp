// race/RippleParticleEffect.cpp — keeping the ripple over its racer.
#include "race/RippleParticleEffect.h"

#include "engine/core/Application.h"

void RippleParticleEffect::LateUpdate() {
    if (!Active() || !characterTransform || !Application::IsPresenting()) return;  // only seen
    GetTransform().SetPosition(characterTransform->Position() + characterTransform->Up() * HeightAboveCharacter);
}
