// scenes/wiring/RacePrefabs.cpp — the racer, racer body and ramp area templates.
#include "scenes/wiring/RacePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/SphereTriggerVolume.h"
#include "race/Movement.h"
#include "race/RampPhysicsCollider.h"
#include "race/slidekit/SlideCrossSection.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"
#include "scenes/look/CharacterLook.h"
#include "scenes/look/RaceLook.h"
#include "scenes/look/WorldEffects.h"
#include "scenes/wiring/GameContent.h"

// Defines the templates a race is cloned from and the controller that is given two of them. Each
// template is a function-local static, made on the first call and the same object afterwards, so
// pointers to it stay valid for the run. The builders read their sizes, layers and materials from
// GameContent, which therefore has to be loaded first. In the racer's builder the order matters:
// the look supplies the tube the effects need, and the movement is configured after both.
const Prefab& RacePrefabs::Racer() {
    static const Prefab racer("Racer", [](GameObject& root) {
        const PhysicsCharacterSettings& body = GameContent::PhysicsCharacter();
        const SlideElementSettings& elements = GameContent::SlideElements();
        root.SetLayer(body.normalLayer);
        MovementSettings settings;
        settings.yOffset = SlideCrossSection::RacerYOffset;
        const CharacterLook look = CharacterLook::Build(root, {false, settings.tubeRotationOffset});
        // The effects are handed the settings before the movement is configured with them, so
        // whatever they write there still reaches it.
        RaceLook::AddRacerEffects(root, *look.Tube, settings);
        root.AddComponent<Movement>()->Configure(settings);
        // The shadow falls on the slide, not on the racers: every part of a racer is on its layer.
        AddRacerShadow(root, false, 1u << body.normalLayer | 1u << body.jumpLayer);
        // Runs after the look, the effects and the shadow have been added, so that their objects
        // are covered too. A part created after this walk would keep its own layer.
        World::WalkHierarchy(&root, true, [&](GameObject& part) { part.SetLayer(body.normalLayer); });
        auto* volume = root.AddComponent<SphereTriggerVolume>();
        volume->SetRadius(elements.racerVolumeRadius);
        // The racer's origin is the tube's underside, so the sphere is lifted to surround the
        // racer instead of being centred on the water line.
        volume->SetCenter({0, elements.racerVolumeHeight, 0});
    });
    return racer;
}

const Prefab& RacePrefabs::RacerBody() {
    static const Prefab body("PhysicsCharacter", [](GameObject& root) {
        const PhysicsCharacterSettings& s = GameContent::PhysicsCharacter();
        root.SetLayer(s.normalLayer);
        auto* rb = root.AddComponent<Rigidbody2D>();
        rb->SetAngularDrag(s.bodyAngularDrag);
        auto* circle = root.AddComponent<CircleCollider2D>();
        circle->SetRadius(s.bodyRadius);
        circle->SetMaterial(s.bodyMaterial);
        auto* character = root.AddComponent<PhysicsCharacter>();
        // Configured while the template is built, so enabling the component later is enough and
        // needs no settings.
        character->Configure(s);
        character->SetEnabled(false);
    });
    return body;
}

const Prefab& RacePrefabs::RampArea() {
    static const Prefab area("RampPhysicsCollider", [](GameObject& root) {
        root.SetTag("WaterRamp");
        auto* box = root.AddComponent<BoxCollider2D>();
        box->SetSize(GameContent::SlideElements().rampAreaSize);
        // As a trigger the box only reports contact; bodies pass through it instead of being
        // stopped.
        box->SetIsTrigger(true);
        root.AddComponent<RampPhysicsCollider>();
    });
    return area;
}

PhysicsController& RacePrefabs::AddPhysicsController(GameObject& object) {
    World::ConstructionScope scope;  // the templates are set before the controller wakes
    auto* controller = object.AddComponent<PhysicsController>();
    // The controller gets plain pointers to the static templates and does not own them.
    controller->physicsCharacter = &RacerBody();
    controller->rampPhysicsCollider = &RampArea();
    return *controller;
}
