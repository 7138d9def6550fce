// racers/PhysicsCharacter.cpp — the racer body's physics step, steering, boosts, ramp jumps,
// contacts and pool callbacks.
#include "racers/PhysicsCharacter.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/EffectController.h"
#include "race/Movement.h"
#include "race/RaceHooks.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "racers/PhysicsController.h"

namespace {

// Drives a racer as a simulated body on a flat plane and translates the outcome into a pose on the
// slide. Initialize places the body and leaves its movement off; enabling the component makes the
// body dynamic and switches the movement on. From then on steering, ramp triggers and contacts
// only change velocities, timers and the boost list between steps, and FixedUpdate turns these
// into one Move call on the path movement. The bump, edge and iron-tube timers are the shared
// state: a contact or an edge crossing resets them, FixedUpdate advances them, and steering and
// target speed read them.
constexpr const char* PlayerTag = "Player";
constexpr const char* OpponentTag = "Opponent";
constexpr const char* WaterRampTag = "WaterRamp";
// Height over the water while climbing a ramp, from its top edge to its bottom edge, and the
// scale of the jump curve; the tube's nose-up pitch on the ramp.
constexpr float RampStartHeight = -0.2f;
constexpr float RampEndHeight = 2.6f;
constexpr float RampPitch = 40;
// The pitch follows the jump height, so a height of 2.6 gives 2.6 * 7 = 18.2 while the ramp itself
// holds a fixed 40.
constexpr float JumpPitchPerUnit = 7;
// Below this a curve no longer lowers the target speed.
constexpr float CurveSpeedFloor = 50;
constexpr float MinSteeringDelta = 0.01f;
// Negative because a positive delta steers toward negative x: a delta of 2 asks for a sideways
// speed of -40.
constexpr float SteeringSpeed = -20;  // plane units per second per unit of delta

void PlaySound(SoundType type) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(type, 1);
}

void Vibrate(HapticKind kind, bool isLong) {
    if (AudioController* audio = AudioController::Instance()) audio->PlayVibration(kind, isLong);
}

}  // namespace

// One event serves all bodies, so a subscriber need not know which body is the player's. As a
// function-local static it is built on first use, whatever the start-up order.
Event<PointType>& PhysicsCharacter::PointRaised() {
    static Event<PointType> event;
    return event;
}

Event<TrophyType>& PhysicsCharacter::TrophyRaised() {
    static Event<TrophyType> event;
    return event;
}

// The controller is looked up again on each call until one is found, then kept. Callers must
// handle null, which means no controller exists yet.
GameSettings* PhysicsCharacter::Game() const {
    if (!gameController) gameController = GameController::Instance();
    return gameController ? &gameController->GameSettings() : nullptr;
}

// The tag is read from the movement's object, not this body's own, so before Initialize has
// supplied a movement a body is neither player nor opponent.
bool PhysicsCharacter::IsPlayer() const {
    return characterMovement && characterMovement->GetGameObject().CompareTag(PlayerTag);
}

bool PhysicsCharacter::IsOpponent() const {
    return characterMovement && characterMovement->GetGameObject().CompareTag(OpponentTag);
}

// ---- pool and race set-up ----

void PhysicsCharacter::OnPopulated() {
    GetGameObject().SetActive(false);
    body = GetComponent<Rigidbody2D>();
    cachedTransform = &GetTransform();
    speedBoosts.reserve(4);
    if (!body) return;
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // Without drag, the gravity scale set in Accelerate alone settles the cruising speed.
    body->SetLinearDrag(0);
}

void PhysicsCharacter::OnInstantiated() {
    GetGameObject().SetActive(true);
    GetTransform().SetRotation(Quaternion::Identity());
    if (!body) return;
    // A reused body may still carry motion and rotation from its last race; both are cleared while
    // it is kinematic, so it waits motionless at the start.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetRotation(0);
    body->SetVelocity(Vector2::Zero());
    body->SetAngularVelocity(0);
}

void PhysicsCharacter::OnDestroyed() {
    GetGameObject().SetActive(false);
    // Disabling the component as well means the next race has to enable it again, and that is what
    // runs OnEnable.
    SetEnabled(false);
}

void PhysicsCharacter::Initialize(Movement& movement, bool ironTube, int trackOffset) {
    characterMovement = &movement;
    TrackController* tracks = TrackController::Instance();
    const Slide* slide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;
    float distance = 0;
    if (slide && slide->NodeDistances() && !slide->NodeDistances()->empty()) {
        const std::vector<float>& d = *slide->NodeDistances();
        // The offset is clamped to the node list: with 10 nodes, an offset of 12 uses node 9.
        // Without a slide or distances the body starts at 0.
        distance = d[static_cast<size_t>(Mathf::Clamp(trackOffset, 0, static_cast<int>(d.size()) - 1))];
    }
    if (!body) body = GetComponent<Rigidbody2D>();
    if (body) body->SetPosition({0, -distance});
    movement.Initialize(trackOffset);
    speedBoosts.clear();
    // Move ignores steering while the movement is disabled, so input before the start has no
    // effect; OnEnable switches it back on.
    movement.SetEnabled(false);
    if (body) body->SetMass(ironTube ? settings.ironTubeMass : 1);
    isIronTube = ironTube;
    isPlayerFinished = false;
    isRecoveringFromBumps = false;
    // Starting at the full reset time puts the recovery progress at 1, so a racer does not begin
    // the race slowed by a hit that never happened.
    currentIronTubeHitTime = settings.ironTubeSpeedResetTime;
    if (isIronTube) {
        // This call also fills gameController, which the level fallback just below relies on. The
        // level comes from the flow if it answers, then from the save, then defaults to 1.
        const GameSettings* game = Game();
        const int level = GameFlow::Ask(FlowQuery::TotalTrackLevel)
                              .value_or(gameController ? gameController->SaveSettings().TotalTrackLevel : 1);
        ironTubeSpeedMultiplier = (game ? game->IronTubeSpeedMultiplier : 1) +
                                  (level >= settings.ironTubeSpeedIncreaseLevel ? settings.ironTubeSpeedIncreaseAmount : 0);
    }
}

// The race starts: the body joins the simulation and the movement follows it.
void PhysicsCharacter::OnEnable() {
    if (body) body->SetBodyType(RigidbodyType2D::Dynamic);
    if (characterMovement) characterMovement->SetEnabled(true);
    const CharacterController* roster = CharacterController::Instance();
    // Taking the starting place here keeps the first Update from scoring a pass. Without a roster
    // it is 0, which no place from 1 up can beat.
    previousRacePosition = roster ? roster->GetPlayerRacePosition() : 0;
}

// ---- the physics step ----

float PhysicsCharacter::Bend(const Vector3& next) const {
    // Both nodes are projected on the slide's starting right direction, so the result is signed:
    // nodes at 2 and 3.5 along it give a bend of 1.5, and the reverse gives -1.5.
    const Vector3 right = characterMovement->StartRight();
    const Vector3 current = characterMovement->CurrentNodePosition();
    return Vector3::Dot(next, right) - Vector3::Dot(current, right);
}

// +1 at x = -C, -1 at x = +C, growing past the edges by the overshoot in plane units.
float PhysicsCharacter::RawHorizontal(float x) const {
    const float c = PhysicsController::SlideCircumference;
    float r = Mathf::InverseLerp(-c, c, x) * -2 + 1;
    const float e = Mathf::Abs(x) - c;
    // The edge value is reached first and the overshoot added in plain plane units: 3 units past
    // the positive edge gives -1 - 3 = -4.
    if (e > 0) r += x < 0 ? e : -e;
    return r;
}

// Full strength from standstill easing off toward the target, coasting at it and braking up to
// full strength at twice the target. A target of 0 or less keeps the last gravity scale.
void PhysicsCharacter::Accelerate(const GameSettings& game, float targetSpeed, float velocityY) {
    if (!(targetSpeed > 0)) return;
    const float strength = game.AccelerationMultiplier;
    const float forward = -velocityY;
    // With a target of 100, a forward speed of 50 gives half the strength and 150 gives minus
    // half. The racer's own acceleration multiplier applies to speeding up only, not to braking.
    const float scale = targetSpeed > forward
                            ? Mathf::Lerp(strength * accelerationMultiplier, 0, forward / targetSpeed)
                            : Mathf::Lerp(0, -strength, Mathf::InverseLerp(-targetSpeed, -2 * targetSpeed, velocityY));
    body->SetGravityScale(scale);
}

// Each boost pushes toward -y by its current strength this step; the total goes to the
// movement. Boosts that reach the end of their profile are dropped after being applied.
float PhysicsCharacter::ApplyBoosts(const GameSettings& game, float dt) {
    const float duration = game.SpeedBoosterDuration;
    float total = 1;
    for (SpeedBoostData& boost : speedBoosts) {
        const float v = boost.curve->Evaluate(boost.time) * boost.magnitude;
        total += v;
        // Scaling the impulse by mass gives a light racer and a heavy iron tube the same change in
        // speed.
        body->AddForce({0, -v * body->Mass()}, ForceMode2D::Impulse);
        // Progress is a share of the duration: 0.02 s steps over 2 s add 0.01 each. A duration of
        // 0 or less ends the boost after a single push.
        boost.time += duration > 0 ? dt / duration : 1;
    }
    // Removal waits until the loop is done, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(speedBoosts, [](const SpeedBoostData& b) { return b.time >= 1; });
    return total;
}

// The solver would cut a faster body short without telling; keep it below that.
void PhysicsCharacter::KeepBelowSpeedLimit() {
    const Vector2 v = body->Velocity();
    // Only forward speed is capped; sideways speed and motion back up the slide pass through
    // unchanged.
    if (-v.y > settings.speedLimit) body->SetVelocity({v.x, -settings.speedLimit});
}

// Beyond the band's edge the racer is pushed back in (not while airborne), and the time spent out
// there is counted, over which steering fades.
float PhysicsCharacter::PushBackOverEdge(float x, float sideways, float dt) {
    const float overshoot = Mathf::Abs(x) - PhysicsController::SlideCircumference;
    if (overshoot <= 0) {
        isOverEdge = false;
        return sideways;
    }
    // In the air the edge state and its timer stay as they were at take-off, and no push is
    // applied.
    if (isRampJumping) return sideways;
    // The first step outside starts the count at 0 and later ones add to it, so each new crossing
    // gets a fresh steering fade.
    currentEdgeInputDisableTime = isOverEdge ? currentEdgeInputDisableTime + dt : 0;
    isOverEdge = true;
    // The push grows with the overshoot: 2 units past the positive edge at a reset speed of 10
    // takes 20 off the sideways speed.
    return sideways - overshoot * Mathf::Sign(x) * settings.overEdgeResetSpeed;
}

// The animation's lean into sideways motion and curves, and its crouch under acceleration.
void PhysicsCharacter::UpdateBlends(float sideways, float bend, float targetSpeed, float velocityY, float dt) {
    const float lean = Mathf::InverseLerp(20, settings.maxSpeed * speedMultiplier, targetSpeed);
    // A result of 0.5 is upright: sideways speeds of -50 and 50 map to 0 and 1. Curves lean the
    // racer more the higher its target speed, and dt * 10 smooths the change, closing a fifth of
    // the gap in a 0.02 s step.
    horizontalBlend = Mathf::Lerp(horizontalBlend, Mathf::InverseLerp(-50, 50, sideways + bend * 500 * lean), dt * 10);
    // Gaining forward speed makes y more negative, so the difference is positive and lifts the
    // goal above the neutral 0.5, at most to 1.5; slowing lowers it, at most to -0.5.
    verticalBlend = Mathf::Lerp(verticalBlend, Mathf::Clamp(oldVelocity.y - velocityY, -1.0f, 1.0f) + 0.5f, dt * 5);
}

PhysicsCharacter::RampPose PhysicsCharacter::UpdateRampPose(const GameSettings& game, float dt) {
    if (currentRampCollider) {
        const Rect area = currentRampCollider->Bounds();
        // Travel runs toward negative y, so the climb starts at YMax and ends at YMin; halfway up,
        // the height is 1.2.
        const float t = Mathf::InverseLerp(area.YMax(), area.YMin(), body->Position().y);
        return {Mathf::Lerp(RampStartHeight, RampEndHeight, t), RampPitch, true};
    }
    if (!isRampJumping) return {};
    // A jump length of 0 or less completes the jump in this one step instead of dividing by zero.
    currentRampJumpTime += game.WaterRampJumpLength > 0 ? dt / game.WaterRampJumpLength : 1;
    const float height = settings.rampJumoCurve.Evaluate(currentRampJumpTime) * RampEndHeight * game.WaterRampJumpHeight;
    if (currentRampJumpTime >= 1) {
        // Landing restores the layer that OnTriggerExit2D changed, so the racer can collide with
        // others again.
        GetGameObject().SetLayer(settings.normalLayer);
        isRampJumping = false;
        if (IsPlayer()) PlaySound(SoundType::Landing);
    }
    return {height, height * JumpPitchPerUnit, false};
}

void PhysicsCharacter::FixedUpdate() {
    GameSettings* game = Game();
    if (!body || !characterMovement || !game) return;
    const float dt = Time::FixedDeltaTime();
    currentBumpInputDisableTime += dt;
    currentIronTubeHitTime += dt;

    const Vector2 velocity = body->Velocity();
    // Sideways motion decays by a share per step: with 0.02 s steps and a slide amount of 0.5, 4%
    // is lost each time. An amount of 0 or less stops it at once.
    float sideways = Mathf::Lerp(velocity.x, 0, game->InputSlideAmount > 0 ? dt / game->InputSlideAmount : 1);
    // An iron tube keeps its own constant factor; other racers follow the recovery curve since
    // their last iron-tube hit, which Bump restarts.
    const float ironFactor = isIronTube ? ironTubeSpeedMultiplier
                                        : settings.ironTubeHitCurve.Evaluate(currentIronTubeHitTime / settings.ironTubeSpeedResetTime);
    const Vector3 next = characterMovement->NextNodePosition();
    // A zero position stands for no next node, and the curve forces are then skipped.
    const bool hasNextNode = !(next == Vector3::Zero());
    const float bend = Bend(next);
    float target = settings.maxSpeed * speedMultiplier * upgradeSpeedMultiplier * ironFactor;
    // isOverEdge still holds the previous step's answer here, because PushBackOverEdge runs
    // further down.
    if (!isOverEdge && hasNextNode) {
        // Squaring the bend makes left and right curves count alike. The floor below also lifts a
        // target that was under 50 before any curve.
        target += bend * bend * game->CentrifugalForceVertical * -1000;
        sideways -= bend * game->CentrifugalForceHorizontal;
        if (!(target > CurveSpeedFloor)) target = CurveSpeedFloor;
    }

    const float x = body->Position().x;
    const float rawHorizontal = RawHorizontal(x);
    Accelerate(*game, target, velocity.y);
    sideways = PushBackOverEdge(x, sideways, dt);
    // The damped and corrected sideways speed goes in before the boosts, which add to the body's
    // velocity and would otherwise be overwritten; the speed cap follows them for the same reason.
    body->SetVelocity({sideways, velocity.y});

    const float totalBoost = ApplyBoosts(*game, dt);
    KeepBelowSpeedLimit();
    const RampPose pose = UpdateRampPose(*game, dt);
    // The torque opposes the tilt and vanishes when upright: at 60 degrees the sine of the half
    // angle is 0.5, so half the multiplier turns the body back.
    const float q = Mathf::Sin(body->Rotation() * Mathf::Deg2Rad * 0.5f);
    body->AddTorque(-(q * game->RotationNormalizationMultiplier));
    const Vector2 now = body->Velocity();
    UpdateBlends(sideways, bend, target, now.y, dt);

    const Vector2 position = body->Position();
    characterMovement->Move(MovementData(-position.y, rawHorizontal, body->Up(), pose.jumpYOffset, pose.offsetRotation,
                                         -now.x, pose.onRamp, horizontalBlend, totalBoost, verticalBlend));
    oldVelocity = {sideways, velocity.y};
}

// ---- steering and boosts ----

void PhysicsCharacter::Move(float delta) {
    GameSettings* game = Game();
    if (!body || !game || !characterMovement || !characterMovement->Enabled() || isRampJumping ||
        Mathf::Abs(delta) < MinSteeringDelta)
        return;
    const float limit = Mathf::Abs(game->MaxInputDelta);
    const Vector2 velocity = body->Velocity();
    Vector2 wanted{Mathf::Clamp(delta, -limit, limit) * SteeringSpeed, velocity.y};
    // Five seconds into a ten-second bump, a fading racer gets half its wanted change, while an
    // opponent without recovery keeps its present sideways speed.
    if (currentBumpInputDisableTime < bumpInputDisableTime) {
        // Steering fades back in after a bump for the player; opponents wait it out.
        wanted.x = IsPlayer() || isRecoveringFromBumps
                       ? Mathf::Lerp(velocity.x, wanted.x, currentBumpInputDisableTime / bumpInputDisableTime)
                       : velocity.x;
    }
    // Beyond the edge, steering fades out during the first second.
    if (isOverEdge) wanted = Vector2::Lerp(wanted, velocity, currentEdgeInputDisableTime);
    // Steering sets the sideways speed outright rather than adding a force, and FixedUpdate then
    // damps it, so a held turn needs repeated calls.
    body->SetVelocity({wanted.x, velocity.y});
    body->AddTorque(game->InputRotationMultiplier * delta * body->Mass() * 0.5f);
}

void PhysicsCharacter::SetSpeedBoost() {
    const GameSettings* game = Game();
    // The strength is fixed when the booster is taken, so a later SetBoost leaves running boosts
    // alone. Boosts stack, and the entry points at this body's own curve.
    speedBoosts.emplace_back(0.0f, (game ? game->SpeedBoosterMultiplier : 0) * boostMultiplier, settings.speedBoostCurve);
    RaisePointEvent(PointType::SpeedBooster);
    RaiseTaskEvent(TrophyType::SpeedBooster);
}

void PhysicsCharacter::RaisePointEvent(PointType pointType) {
    if (!IsPlayer()) return;
    // Without a subscriber the event would vanish silently, so the missing scoring is logged
    // instead.
    if (PointRaised().Count() == 0) {
        Log::Error("No ScoreController.Instance found when adding points from PhysicsCharacter");
        return;
    }
    PointRaised().Raise(pointType);
}

void PhysicsCharacter::RaiseTaskEvent(TrophyType trophyType) {
    if (!IsPlayer()) return;
    if (TrophyRaised().Count() == 0) {
        Log::Error("No ScoreController.Instance found when adding points from PhysicsCharacter");
        return;
    }
    TrophyRaised().Raise(trophyType);
}

// Every frame for the player: places gained since the last frame score one pass, or one jump
// over an opponent while airborne.
void PhysicsCharacter::Update() {
    if (!IsPlayer()) return;
    const CharacterController* roster = CharacterController::Instance();
    if (!roster) return;
    const int position = roster->GetPlayerRacePosition();
    // A smaller number is a better place. Going from 5 to 3 in one frame still scores once, and
    // winning back a lost place scores again.
    if (position < previousRacePosition) {
        const bool airborne = isRampJumping;
        RaisePointEvent(airborne ? PointType::JumpOverOpponent : PointType::PassOpponent);
        RaiseTaskEvent(airborne ? TrophyType::JumpOverOpponent : TrophyType::PassOpponent);
    }
    previousRacePosition = position;
}

// ---- ramps ----

void PhysicsCharacter::OnTriggerEnter2D(Collider2D& other) {
    if (!other.GetGameObject().CompareTag(WaterRampTag) || !body) return;
    isRampJumping = false;
    // The cast gives null for a trigger that is not a box; the boost still applies, but there is
    // then no ramp pose and no take-off.
    currentRampCollider = dynamic_cast<BoxCollider2D*>(&other);
    const GameSettings* game = Game();
    speedBoosts.emplace_back(0.0f, game ? game->WaterRampSpeedBoost : 0, settings.rampSpeedBoostCurve);
    // Dropping the sideways speed sends the racer straight up the ramp.
    body->SetVelocity({0, body->Velocity().y});
    if (IsPlayer()) {
        RaceHooks::SpeedBoosterEffect().Raise(0.9f);
        PlaySound(SoundType::WaterRamp);
        Vibrate(HapticKind::HeavyImpact, true);
    }
}

// Leaving the ramp it is on is the take-off: airborne racers meet nobody until they land.
void PhysicsCharacter::OnTriggerExit2D(Collider2D& other) {
    // Only the ramp entered last counts, so leaving an earlier, overlapping one does not start a
    // jump.
    if (!currentRampCollider || currentRampCollider.Get() != &other) return;
    GetGameObject().SetLayer(settings.jumpLayer);
    currentRampCollider = nullptr;
    currentRampJumpTime = 0;
    isRampJumping = true;
    RaisePointEvent(PointType::WaterRamp);
    RaiseTaskEvent(TrophyType::WaterRamp);
}

// ---- contacts ----

void PhysicsCharacter::OnCollisionEnter2D(const Collision2D& collision) {
    PhysicsController* plane = PhysicsController::Instance();
    if (!plane || !collision.Rigidbody || !body) return;
    GameObject& otherObject = collision.Rigidbody->GetGameObject();
    // Both objects must be registered racers, so contacts with anything else on the plane are
    // ignored.
    if (!plane->PhysicsCharacterExists(GetGameObject()) || !plane->PhysicsCharacterExists(otherObject)) return;
    PhysicsCharacter* other = plane->GetPhysicsCharacter(otherObject);
    if (!other || !other->characterMovement || !characterMovement) return;
    if (const GameSettings* game = Game()) Bump(*game, *other, collision);
}

// Only this body is pushed; the other supplies its mass and role. An iron tube is not moved at all
// but still gets the contact feedback.
void PhysicsCharacter::Bump(const GameSettings& game, PhysicsCharacter& other, const Collision2D& collision) {
    const float m = other.body->Mass();
    const Vector2 r = collision.RelativeVelocity;
    // This is the direction of the relative velocity, not the contact normal: x tells how sideways
    // the hit was, y how much along the slide.
    const Vector2 n = r.Normalized();
    if (!isIronTube) {
        const bool heavy = m > 1;
        const float fy = Mathf::Abs(n.y) * Mathf::Sign(r.y) * Mathf::Max(Mathf::Abs(r.y), game.MinBumbMagnitude * 10) *
                         game.BumpSpeedMultiplier * 10;
        const float g = heavy ? m * game.IronTubeBumpMultiplier : Mathf::Abs(n.x);
        float fx = g * Mathf::Sign(r.x) *
                   Mathf::Clamp(Mathf::Abs(r.x), game.MinHorizontalBumbMagnitude * 10, game.MaxHorizontalBumbMagnitude * 10) *
                   game.HorizontalBumbMultiplier;
        // A fully sideways hit by a racer of mass 1 disturbs steering for 2 s. With mass 10 and a
        // sideways share of 0.3 the product is 6, which the iron-tube minimum raises to 10.
        bumpInputDisableTime = 2 * Mathf::Max(Mathf::Abs(n.x), Mathf::Epsilon) * m;
        if (heavy) {
            bumpInputDisableTime = Mathf::Max(bumpInputDisableTime, 10.0f);
            // The minimum applies to the size alone, so the push keeps its direction.
            fx = Mathf::Sign(fx) * Mathf::Max(Mathf::Abs(fx), game.IronTubeMinBumbAmount * 1000);
        }
        body->AddTorque(m * n.x * game.BumbTorqueMultiplier);
        body->AddForce({fx, fy});
        currentBumpInputDisableTime = 0;
        if (heavy) currentIronTubeHitTime = 0;
    }
    PlayContactFeedback(other, n.y);
}

void PhysicsCharacter::PlayContactFeedback(const PhysicsCharacter& other, float normalY) {
    const bool isPlayer = IsPlayer();
    bool playedContactSounds = false;
    // A finished racer skips the particles and sounds, but the back-bump scoring and counting
    // below still run.
    if (!isPlayerFinished) {
        const Vector3 p = characterMovement->WorldPosition();
        const Vector3 q = other.characterMovement->WorldPosition();
        const GameObject* tube = characterMovement->Tube();
        if (EffectController* effects = EffectController::Instance())
            effects->InstantiateHitParticles(p - (q - p) + characterMovement->Up() * 1.6f,
                                             tube ? tube->GetTransform().Rotation() : Quaternion::Identity());
        if (isPlayer) {
            PlaySound(SoundType::Collision);
            PlaySound(SoundType::Grunt);
            playedContactSounds = true;
        }
    }
    if (normalY < 0.2f) {
        RaisePointEvent(PointType::BackBump);
        RaiseTaskEvent(TrophyType::BackBump);
        if (IsOpponent() && other.IsPlayer()) {
            characterMovement->ShowBackBumpEffect();
            Vibrate(HapticKind::HeavyImpact, false);
            // Each counter lives on the body that was handling the contact: this one grows on the
            // opponent's body, the other on the player's.
            ++opponentsBumpedByPlayerAmount;
            if (GameController* controller = GameController::Instance()) controller->UpdateOpponentBumped();
        } else if (isPlayer && other.IsOpponent()) {
            Vibrate(HapticKind::HeavyImpact, false);
            ++playerBumpedByOpponentsAmount;
            if (GameController* controller = GameController::Instance()) controller->UpdatePlayerBumped();
        }
    } else if (playedContactSounds) {
        Vibrate(HapticKind::LightImpact, false);
    }
}
