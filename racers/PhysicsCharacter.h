// racers/PhysicsCharacter.h — one racer's body on the slide's physics plane (x across the slide,
// y = -distance down it). Every physics step it accelerates or brakes toward its target speed,
// damps and steers its sideways motion, bends with the slide, is pushed back over the band's
// edges, applies its boosts and its ramp pose, and hands the result to the racer's path
// movement. It launches off water ramps, reacts to contacts with other racers, and for the
// player raises the point and trophy events scoring counts. Pooled by the physics controller:
// it sits kinematic and disabled at the start line until the race enables it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/IPoolable.h"
#include "racers/PhysicsCharacterSettings.h"
#include "racers/PointType.h"
#include "racers/TrophyType.h"

#include <vector>

class BoxCollider2D;
class GameController;
class Movement;
class Rigidbody2D;
class Transform;
class Collider2D;
struct Collision2D;
struct GameSettings;

class PhysicsCharacter : public Component, public IPoolable {
public:
    // A boost in flight: its progress (ends at 1), peak strength and profile.
    struct SpeedBoostData {
        float time = 0;
        float magnitude = 0;
        const AnimationCurve* curve = nullptr;  // one of the template's curves
        SpeedBoostData(float time, float magnitude, const AnimationCurve& curve)
            : time(time), magnitude(magnitude), curve(&curve) {}
    };

    // The template's tuning; the prefab sets it before the body is first used.
    void Configure(const PhysicsCharacterSettings& value) { settings = value; }
    const PhysicsCharacterSettings& Settings() const { return settings; }

    // Puts the body at the start line for a race: at node trackOffset of the current slide,
    // with its movement initialized there and disabled, mass 10 on the iron tube (else 1).
    void Initialize(Movement& characterMovement, bool isIronTube, int trackOffset);
    // A steering request, positive toward horizontal +1 (x < 0). Ignored while the movement is
    // disabled, while airborne after a ramp and for |delta| < 0.01.
    void Move(float delta);
    void SetSpeed(float speed) { speedMultiplier = speed; }
    // After a bump, steering fades back in (as the player's always does) instead of waiting the
    // bump out; for improved opponents. Off again at every Initialize.
    void SetRecoversFromBumps(bool value) { isRecoveringFromBumps = value; }
    void SetAcceleration(float acceleration) { accelerationMultiplier = acceleration; }
    void SetBoost(float boost) { boostMultiplier = boost; }
    void SetUpgradeSpeed(float multiplier) { upgradeSpeedMultiplier = multiplier; }
    // A speed booster was taken.
    void SetSpeedBoost();
    // The race is over for this body: it keeps moving but no longer sprays or sounds on contact.
    void SetPlayerFinished() { isPlayerFinished = true; }
    // Forwarded to scoring by the player's body only.
    void RaisePointEvent(PointType pointType);
    void RaiseTaskEvent(TrophyType trophyType);

    // Raised for the player's points and task progress; scoring subscribes.
    static Event<PointType>& PointRaised();
    static Event<TrophyType>& TrophyRaised();

    void OnPopulated() override;
    void OnInstantiated() override;
    void OnDestroyed() override;

    Movement* CharacterMovement() const { return characterMovement.Get(); }
    Rigidbody2D* Body() const { return body.Get(); }
    bool IsPlayer() const;
    int PlayerBumpedByOpponentsAmount() const { return playerBumpedByOpponentsAmount; }
    int OpponentsBumpedByPlayerAmount() const { return opponentsBumpedByPlayerAmount; }
    float SpeedMultiplier() const { return speedMultiplier; }
    float UpgradeSpeedMultiplier() const { return upgradeSpeedMultiplier; }
    float BoostMultiplier() const { return boostMultiplier; }
    float AccelerationMultiplier() const { return accelerationMultiplier; }
    bool IsIronTube() const { return isIronTube; }
    bool IsRampJumping() const { return isRampJumping; }
    bool IsOnRamp() const { return static_cast<bool>(currentRampCollider); }
    bool IsOverEdge() const { return isOverEdge; }
    bool IsPlayerFinished() const { return isPlayerFinished; }
    // Seconds since the last bump, and over how long steering returns after it.
    float CurrentBumpInputDisableTime() const { return currentBumpInputDisableTime; }
    float BumpInputDisableTime() const { return bumpInputDisableTime; }
    float CurrentIronTubeHitTime() const { return currentIronTubeHitTime; }
    const std::vector<SpeedBoostData>& SpeedBoosts() const { return speedBoosts; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    struct RampPose {
        float jumpYOffset = 0;
        float offsetRotation = 0;
        bool onRamp = false;
    };

    GameSettings* Game() const;
    bool IsOpponent() const;
    // How far the slide turns sideways from the current node to `next` (the one after it).
    float Bend(const Vector3& next) const;
    float RawHorizontal(float x) const;
    void Accelerate(const GameSettings& game, float targetSpeed, float velocityY);
    float ApplyBoosts(const GameSettings& game, float dt);
    void KeepBelowSpeedLimit();
    float PushBackOverEdge(float x, float sideways, float dt);
    void UpdateBlends(float sideways, float bend, float targetSpeed, float velocityY, float dt);
    RampPose UpdateRampPose(const GameSettings& game, float dt);
    void Bump(const GameSettings& game, PhysicsCharacter& other, const Collision2D& collision);
    void PlayContactFeedback(const PhysicsCharacter& other, float normalY);

    PhysicsCharacterSettings settings;
    Ref<Movement> characterMovement;
    Ref<Rigidbody2D> body;
    Ref<Transform> cachedTransform;
    mutable Ref<GameController> gameController;

    int playerBumpedByOpponentsAmount = 0;
    int opponentsBumpedByPlayerAmount = 0;
    float speedMultiplier = 1;
    float upgradeSpeedMultiplier = 1;
    float boostMultiplier = 1;
    float accelerationMultiplier = 1;
    float bumpInputDisableTime = 5;
    float currentBumpInputDisableTime = 5;
    float currentEdgeInputDisableTime = 0;
    float currentIronTubeHitTime = 10;
    float horizontalBlend = 0.5f;
    float verticalBlend = 0.5f;
    float currentRampJumpTime = 0;
    bool isOverEdge = false;
    bool isRampJumping = false;
    bool isIronTube = false;
    bool isPlayerFinished = false;
    bool isRecoveringFromBumps = false;
    int previousRacePosition = 0;
    float ironTubeSpeedMultiplier = 0;
    Vector2 oldVelocity;
    Ref<BoxCollider2D> currentRampCollider;
    std::vector<SpeedBoostData> speedBoosts;
};
