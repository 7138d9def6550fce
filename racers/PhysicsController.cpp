// racers/PhysicsController.cpp — racer bodies and ramp areas on the plane, and the requests
// addressed to them.
#include "racers/PhysicsController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "flow/GameController.h"
#include "race/Movement.h"
#include "race/RaceHooks.h"
#include "race/Ramp.h"
#include "race/RampPhysicsCollider.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/PhysicsCharacter.h"

#include <fmt/format.h>

// Requests come in naming a racer, are looked up with Find in one list that pairs each movement
// with its pooled body, and are passed on to that body. Initialize empties the list and
// AddPhysicsCharacter fills it again, so steering, speed and boost calls reach a racer only after
// it has been added. Ramp areas live in a second list, rebuilt from the current slide. Speed
// boosters arrive through an event instead of a direct call. The upgrades run over the whole list
// and so touch just the racers registered by then.
void PhysicsController::Awake() {
    ControllerBehaviour<PhysicsController>::Awake();
    physicsPool.PopulatePool(physicsCharacter, 0, false);
    physicsPool.PopulatePool(rampPhysicsCollider, 0, true);
    Ref<PhysicsController> self = this;
    // The handler holds a Ref and checks it before use, because the event does not belong to this
    // controller. The comparison with Instance() keeps a controller that has been replaced but is
    // still subscribed from answering as well.
    boostSubscription = RaceHooks::SpeedBoostEntered().Add([self](Movement& movement) {
        if (self && self.Get() == Instance()) self->AddSpeedBoostToCharacter(movement);
    });
}

void PhysicsController::OnDestroy() { RaceHooks::SpeedBoostEntered().Remove(boostSubscription); }

// Has to run before racers are added for the new race: a body added earlier would go straight back
// to the pool and its racer would be forgotten.
void PhysicsController::Initialize() {
    for (const Racer& racer : racers) {
        if (racer.character) physicsPool.Destroy(racer.character.Get(), true);
    }
    racers.clear();
}

// The old areas are released before the slide is looked at, so a scene without a usable slide ends
// up with no ramps instead of those of the last race.
void PhysicsController::InitializeRamps() {
    for (const Ref<RampPhysicsCollider>& area : ramps) {
        if (area) physicsPool.Destroy(area.Get(), true);
    }
    ramps.clear();
    TrackController* tracks = TrackController::Instance();
    const Slide* slide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;
    // An empty distance list would leave the clamp below with an upper bound of -1 and no valid
    // index to read.
    if (!slide || !slide->NodeDistances() || slide->NodeDistances()->empty()) return;
    const std::vector<float>& distances = *slide->NodeDistances();
    for (const Ref<SlideElement>& ramp : slide->Ramps()) {
        if (!ramp) continue;
        // The area is centred one node past the ramp's own node.
        const int node = Mathf::Clamp(ramp->ClosestNodeIndex() + 1, 0, static_cast<int>(distances.size()) - 1);
        // The clamp matters for a ramp at the very end: with 50 distances and a ramp on node 49,
        // the next node would be 50, and the last valid index 49 is used.
        const float d = distances[static_cast<size_t>(node)];
        auto* area = physicsPool.Instantiate<RampPhysicsCollider>(rampPhysicsCollider, &GetTransform(), true);
        if (!area) continue;
        // Both axes are negated to fit the plane: a ramp at horizontal position 0.5 and distance
        // 120 lands at x = -2.867213, y = -120.
        area->GetTransform().SetPosition({-(ramp->HorizontalPosition() * SlideCircumference), -d, 0});
        area->Initialize(Ramp::RotationFor(ramp->HorizontalPosition()));
        ramps.emplace_back(area);
    }
}

void PhysicsController::Enable() {
    for (const Racer& racer : racers) {
        if (racer.character) racer.character->SetEnabled(true);
    }
}

// The list is left alone, so the bodies stay registered and can still be looked up until the next
// Initialize.
void PhysicsController::Disable() {
    for (const Racer& racer : racers) {
        if (racer.character) racer.character->SetPlayerFinished();
    }
}

// A racer that already has a body gets the same one back, and isIronTube and trackOffset are then
// ignored. Changing either takes effect only once Initialize has cleared the list.
PhysicsCharacter* PhysicsController::AddPhysicsCharacter(Movement& movement, bool isIronTube, int trackOffset) {
    if (const Racer* known = Find(movement)) return known->character.Get();
    auto* character = physicsPool.Instantiate<PhysicsCharacter>(physicsCharacter, &GetTransform(), true);
    if (!character) return nullptr;
    racers.push_back({&movement, character});
    character->Initialize(movement, isIronTube, trackOffset);
    return character;
}

// Matches by address and skips entries whose body is gone, so such a racer counts as not
// registered. The result points into the vector: don't keep it across a call that adds or clears
// racers.
const PhysicsController::Racer* PhysicsController::Find(const Movement& movement) const {
    for (const Racer& racer : racers) {
        if (racer.movement.Get() == &movement && racer.character) return &racer;
    }
    return nullptr;
}

const PhysicsController::Racer* PhysicsController::Find(const GameObject& bodyObject) const {
    for (const Racer& racer : racers) {
        if (racer.character && &racer.character->GetGameObject() == &bodyObject) return &racer;
    }
    return nullptr;
}

bool PhysicsController::PhysicsCharacterExists(const Movement& movement) const { return Find(movement) != nullptr; }
bool PhysicsController::PhysicsCharacterExists(const GameObject& bodyObject) const { return Find(bodyObject) != nullptr; }

// A miss is logged as an error; PhysicsCharacterExists asks the same question without the log
// line.
PhysicsCharacter* PhysicsController::GetPhysicsCharacter(const Movement& movement) const {
    if (const Racer* racer = Find(movement)) return racer->character.Get();
    Log::Error("Tried to get PhysicsCharacter with " + movement.GetGameObject().Name() + " that does not exist!");
    return nullptr;
}

PhysicsCharacter* PhysicsController::GetPhysicsCharacter(const GameObject& bodyObject) const {
    if (const Racer* racer = Find(bodyObject)) return racer->character.Get();
    Log::Error("Tried to get PhysicsCharacter with " + bodyObject.Name() + " that does not exist!");
    return nullptr;
}

RampPhysicsCollider* PhysicsController::GetPhysicsRamp(const Collider2D& collider) const {
    for (const Ref<RampPhysicsCollider>& area : ramps) {
        if (area && static_cast<const Collider2D*>(area->Collider()) == &collider) return area.Get();
    }
    return nullptr;
}

// As in the three request methods below, an unregistered racer costs one error line and the
// request is dropped.
void PhysicsController::MovePhysicsCharacterHorizontally(const Movement& movement, float delta) {
    const Racer* racer = Find(movement);
    if (!racer) return Log::Error("Tried to call Move() on PhysicsCharacter that was not added to collection");
    racer->character->Move(delta);
}

void PhysicsController::SetPhysicsCharacterSpeed(const Movement& movement, float speed) {
    const Racer* racer = Find(movement);
    if (!racer)
        return Log::Error("Tried to call SetPhysicsCharacterSpeed() on PhysicsCharacter that was not added to collection");
    racer->character->SetSpeed(speed);
}

void PhysicsController::SetPhysicsCharacterBumpRecovery(const Movement& movement, bool isRecovering) {
    const Racer* racer = Find(movement);
    if (!racer)
        return Log::Error("Tried to call SetPhysicsCharacterBumpRecovery() on PhysicsCharacter that was not added to collection");
    racer->character->SetRecoversFromBumps(isRecovering);
}

void PhysicsController::AddSpeedBoostToCharacter(const Movement& movement) {
    const Racer* racer = Find(movement);
    if (!racer)
        return Log::Error("Tried to call AddSpeedBoostToCharacter() on PhysicsCharacter that was not added to collection");
    racer->character->SetSpeedBoost();
}

// Opponents get a share of the player's upgrade: a fixed one during the first races, else one
// that grows with the saved track level; never less than no upgrade at all.
float PhysicsController::OpponentMultiplier(float playerMultiplier) const {
    GameController* game = GameController::Instance();
    if (game && game->GameSettings().IsFTUE) return Mathf::Max(game->GameSettings().OpponentUpgradeMultiplier * playerMultiplier, 1.0f);
    // Without a game controller the level counts as 1, which gives the lowest share.
    const int level = game ? game->SaveSettings().TotalTrackLevel : 1;
    // At level 8 a player multiplier of 1.4 gives opponents 0.85 * 1.4 = 1.19; at level 3 a
    // multiplier of 1.2 gives 0.9, which is raised to 1.
    const float share = level <= 5 ? 0.75f : (level <= 10 ? 0.85f : 0.95f);
    return Mathf::Max(share * playerMultiplier, 1.0f);
}

void PhysicsController::SetPlayerSpeed(float multiplier) {
    const float opponents = OpponentMultiplier(multiplier);
    for (const Racer& racer : racers) {
        if (!racer.character) continue;
        const float m = racer.character->IsPlayer() ? multiplier : opponents;
        racer.character->SetUpgradeSpeed(m);
        // Acceleration follows at nine tenths of the speed multiplier but never drops below 1: 1.5
        // gives 1.35, while 1.1 gives 0.99 and so 1.
        racer.character->SetAcceleration(Mathf::Max(0.9f * m, 1.0f));
    }
}

void PhysicsController::SetPlayerBoost(float multiplier) {
    const float opponents = OpponentMultiplier(multiplier);
    for (const Racer& racer : racers) {
        if (racer.character) racer.character->SetBoost(racer.character->IsPlayer() ? multiplier : opponents);
    }
}
