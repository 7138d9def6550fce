// engine/render/Light.cpp — the sun and its registration.
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

// Enabled lights sit in RenderRegistry's list, which they join and leave through the enable
// callbacks; the sun is the entry at its front.
Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Sun() {
    const auto& lights = RenderRegistry::Lights();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { RenderRegistry::Add(this); }
void Light::OnDisable() { RenderRegistry::Remove(this); }
