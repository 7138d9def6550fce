// racers/PhysicsController.h — the per-scene controller of the slide's physics plane: hands out a
// racer body for every racer and a trigger area for every water ramp from its object pool, keeps
// which body belongs to which racer, places the ramps at each race start, applies the speed and
// boost upgrades and forwards steering, speed and booster requests to the right body.
//
// Plane geometry: x runs across the slide, a horizontal position h in -1 ... +1 lying at
// x = -h * SlideCircumference; y = -distance down the slide, gravity toward -y.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"
#include "racers/Pool.h"

#include <vector>

class Collider2D;
class Movement;
class PhysicsCharacter;
class Prefab;
class RampPhysicsCollider;

class PhysicsController : public ControllerBehaviour<PhysicsController> {
public:
    static constexpr float SlideCircumference = 5.734426f;

    struct Racer {
        Ref<Movement> movement;
        Ref<::PhysicsCharacter> character;
    };

    // The templates: a racer body (a PhysicsCharacter with its rigid body and circle) and a ramp
    // trigger area (a RampPhysicsCollider with a box trigger tagged "WaterRamp"). Set before the
    // controller wakes, as a scene builder does.
    const Prefab* physicsCharacter = nullptr;
    const Prefab* rampPhysicsCollider = nullptr;

    // Start state: every racer body goes back to the pool; the racers of the last race are forgotten.
    void Initialize() override;
    // Start state, once the track is set up: one trigger area per ramp of the current slide.
    void InitializeRamps();
    // Race state: every body starts simulating.
    void Enable() override;
    // Score state: every body is marked finished (it keeps moving).
    void Disable() override;

    // The racer's body, made (at its start node, kinematic and disabled) on first call in a race.
    ::PhysicsCharacter* AddPhysicsCharacter(Movement& movement, bool isIronTube, int trackOffset);
    bool PhysicsCharacterExists(const Movement& movement) const;
    bool PhysicsCharacterExists(const GameObject& bodyObject) const;
    // The body of a racer, or of a body's object; null with an error when there is none.
    ::PhysicsCharacter* GetPhysicsCharacter(const Movement& movement) const;
    ::PhysicsCharacter* GetPhysicsCharacter(const GameObject& bodyObject) const;
    // The ramp area a 2D collider belongs to; null when it is none.
    RampPhysicsCollider* GetPhysicsRamp(const Collider2D& collider) const;

    // Steering (positive toward horizontal +1), speed factor and booster requests for a racer.
    void MovePhysicsCharacterHorizontally(const Movement& movement, float delta);
    void SetPhysicsCharacterSpeed(const Movement& movement, float speed);
    // The body's steering fades back in after bumps instead of waiting them out (improved opponents).
    void SetPhysicsCharacterBumpRecovery(const Movement& movement, bool isRecovering);
    void AddSpeedBoostToCharacter(const Movement& movement);
    // The speed and booster upgrades: the player gets the multiplier, the opponents a share of it
    // that grows with the track level (never below 1).
    void SetPlayerSpeed(float multiplier);
    void SetPlayerBoost(float multiplier);

    // The racers of this race in registration order.
    const std::vector<Racer>& Racers() const { return racers; }
    const std::vector<Ref<RampPhysicsCollider>>& Ramps() const { return ramps; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const Racer* Find(const Movement& movement) const;
    const Racer* Find(const GameObject& bodyObject) const;
    float OpponentMultiplier(float playerMultiplier) const;

    std::vector<Racer> racers;  // the racer to body maps, by movement and by body object
    std::vector<Ref<RampPhysicsCollider>> ramps;
    ObjectPool::Pool physicsPool;
    EventSubscription boostSubscription;  // the speed boosters' requests
};
