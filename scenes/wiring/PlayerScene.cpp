// scenes/wiring/PlayerScene.cpp — the player's racer, player control and the race camera.
#include "scenes/wiring/PlayerScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "scenes/look/EffectLibrary.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/RacePrefabs.h"
#include "scenes/wiring/SkinPreviews.h"
#include "screens/PlayerPositionView.h"

namespace {

// Builds the player's side of the main scene: a racer cloned from the shared template, player
// control bound to it, and the race camera with its controller. Both builders wire their
// components by plain pointers inside a construction scope. Player control picks up its label and
// the iron tube material from objects already in the world, so the screens and the roster have to
// be built first. The racer's particle lists are split in two, normal trail and iron sparks, while
// its movement knows both.
constexpr float NearClip = 0.3f;
constexpr float FarClip = 1200;  // beyond the farthest fog end of the tracks

GameObject* Part(GameObject& racer, const char* path) {
    // Find gives null for a path the racer does not have. AddIronTubeSparks tests for that; the
    // crown and the marker are handed on as they come.
    Transform* part = racer.GetTransform().Find(path);
    return part ? &part->GetGameObject() : nullptr;
}

// The iron tube's sparks and smoke, where the normal tube throws its spray; they start hidden.
// The movement stops them while airborne, as it does the spray.
std::vector<Ref<ParticleSystem>> AddIronTubeSparks(GameObject& racer, Movement& movement) {
    std::vector<Ref<ParticleSystem>> sparks;
    const GameObject* spray = Part(racer, "Tube/Effects/Spray");
    if (!spray) return sparks;
    // A sibling of the spray, not its child, so that hiding one does not hide the other. With the
    // same parent, copying the local position puts both at the same spot.
    GameObject* iron = GameObject::Create("IronSpray", spray->GetTransform().Parent());
    iron->GetTransform().SetLocalPosition(spray->GetTransform().LocalPosition());
    for (ParticleSystem* system : EffectLibrary::AddSystems(*iron, "ironSpray")) {
        system->Play(false);
        sparks.emplace_back(system);
    }
    iron->SetActive(false);
    // Configure takes a whole set of settings, so the current ones are fetched, extended and
    // handed back. The sparks go after the systems already listed, which stay in place.
    MovementSettings settings = movement.Settings();
    settings.trailParticleSystems.insert(settings.trailParticleSystems.end(), sparks.begin(), sparks.end());
    movement.Configure(settings);
    return sparks;
}

}  // namespace

PlayerController& AddPlayerController(GameObject& object) {
    World::ConstructionScope scope;  // the fields are set before player control wakes
    GameObject* racer = Object::Instantiate(RacePrefabs::Racer());
    racer->SetName("Player");
    racer->SetTag("Player");
    Character* character = racer->GetComponent<Character>();
    character->SetIsPlayer(true);
    Movement* movement = racer->GetComponent<Movement>();

    auto* player = object.AddComponent<PlayerController>();
    player->Configure(GameContent::PlayerControl());
    player->playerMovement = movement;
    player->playerCharacter = character;
    player->playerPositionView = Object::FindFirstObjectByType<PlayerPositionView>(true);
    if (const CharacterController* roster = Object::FindFirstObjectByType<CharacterController>(true))
        player->ironTubeMaterial = roster->IronTubeMaterial();
    player->crown = Part(*racer, "Tube/Upright/Crown");
    player->marker = Part(*racer, "Tube/Upright/Marker");
    // This list has to be read before the next line runs: AddIronTubeSparks appends the sparks to
    // the same movement list, and read afterwards it would count them as part of the normal trail.
    player->normalTrailParticles = movement->Settings().trailParticleSystems;
    player->sparkAndSmokeTrailParticles = AddIronTubeSparks(*racer, *movement);
    return *player;
}

CameraController& AddCameraController(GameObject& object) {
    World::ConstructionScope scope;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClipPlanes(NearClip, FarClip);
    // The mask has one bit per layer. The preview mask is 1 << 5 = 32, so its complement draws
    // every layer except 5.
    camera->SetCullingMask(~PreviewLayerMask());  // the skin popups' racers are for their own cameras
    auto* controller = object.AddComponent<CameraController>();
    controller->mainCamera = camera;
    return *controller;
}
