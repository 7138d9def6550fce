// scenes/look/WorldEffects.cpp — the effect controller and the racers' shadows.
#include "scenes/look/WorldEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Projector.h"
#include "race/EffectController.h"
#include "race/ShadowProjector.h"
#include "scenes/look/EffectLibrary.h"

EffectController* AddEffectController(GameObject& object) {
    return object.AddComponent<EffectController>(EffectTemplates{EffectLibrary::Template("hit"), EffectLibrary::Template("splash"),
                                                                 EffectLibrary::Template("ripple")});
}

ShadowProjector* AddRacerShadow(GameObject& racer, bool isPlayer, uint32_t racerLayers) {
    GameObject* shadow = GameObject::Create("Shadow", &racer.GetTransform());
    auto* projector = shadow->AddComponent<Projector>();
    // From 1.5 above the racer's path point (which itself sits 2.15 above the centre line) down to
    // the water anywhere across the curved slide.
    projector->OrthographicSize = 1.6f;  // a little wider than the tube, so it shows round it
    projector->NearClipPlane = 0.1f;
    projector->FarClipPlane = 8.5f;
    projector->Strength = 0.45f;
    projector->Softness = 0.7f;
    projector->IgnoreLayers = racerLayers;
    return shadow->AddComponent<ShadowProjector>(isPlayer);
}
