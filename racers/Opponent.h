// racers/Opponent.h — a computer racer's driver. At random intervals it decides where across the
// slide it wants to be and whether to speed up or ease off, from its type, its path node against
// the player's, and the boosters, ramps and slide end ahead; every frame it eases toward those
// targets and feeds its racer body a speed factor and a steering request. It shows the crown
// while it leads and carries a generated nickname on its label.
//
// Types: a rusher chases boosters and ramps, pushes while behind the player and eases off once
// ten nodes clear; a defensive opponent heads for boosters or away from the player while behind
// and blocks the player's lane once level or ahead; a disruptor rides in the player's lane from
// twelve nodes behind to three ahead and decides quickly there.
//
// Improved opponents (the A/B test's AIImproved, read at race start) steer toward their eased
// line by the error from where they actually are, so bends and bumps no longer carry them off it
// and a defensive opponent really holds the player's lane. Without it they steer by the change
// of the eased line alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "racers/OpponentBehaviourSettings.h"
#include "racers/OpponentType.h"

#include <optional>
#include <string>

class GameObject;
class Movement;
class IOpponentPositionView;
class PhysicsController;

class Opponent : public Component {
public:
    // What the last decision did to the wanted speed: raised it past the usual top to catch
    // the player up, raised it, or eased it off (the developer tools show it).
    enum class SpeedDecision { None, CatchUp, SpeedUp, EaseOff };

    // Steering request per unit of change of the eased line, each frame.
    static constexpr float SteeringGain = 50;
    // Path nodes before the end within which catching up is limited, until the field sets it.
    static constexpr int DefaultLimitOpponentSpeedingNearEndDistance = 100;

    void Configure(const OpponentBehaviourSettings& value) { settings = value; }
    const OpponentBehaviourSettings& Settings() const { return settings; }

    // Template parts: shown while this opponent leads, and the label over it (both optional).
    Ref<GameObject> crown;
    Ref<IOpponentPositionView> opponentPositionView;

    // At spawn: the type, the label (type tag when the game shows types, nickname) and the
    // field's difficulty-scaled values.
    void Initialize(::OpponentType opponentType);
    // Race start: targets from zero, the first decision after the longest normal interval.
    void Enable();
    // Race set-up: stopped, targets zero.
    void Disable();
    // One decision now, as the decision routine makes it.
    void Decide();

    ::Movement* Movement() const { return movement.Get(); }
    bool IsActive() const { return isActive; }
    ::OpponentType OpponentType() const { return opponentType; }
    const std::string& Name() const { return name; }

    float CurrentSpeed() const { return currentSpeed; }
    float TargetSpeed() const { return targetSpeed; }
    float CurrentHorizontal() const { return currentHorizontal; }
    float TargetHorizontal() const { return targetHorizontal; }
    SpeedDecision LastDecision() const { return lastDecision; }
    // Seconds until the decision after the last one.
    float MovementSwitch() const { return movementSwitch; }
    // Whether this race steers by the error from the actual place (set at Enable).
    bool IsAIImproved() const { return isAIImproved; }
    float SpeedMin() const { return speedMin; }
    float SpeedMax() const { return speedMax; }
    int TrackElementReactionRange() const { return trackElementReactionRange; }
    int LimitOpponentSpeedingNearEndDistance() const { return limitOpponentSpeedingNearEndDistance; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Situation {
        int player = 0;            // the player's path node
        int own = 0;               // this opponent's path node
        float playerHorizontal = 0;
    };

    Situation Observe() const;
    void DecideAsRusher(const Situation& s);
    void DecideAsDefensive(const Situation& s);
    void DecideAsDisruptor(const Situation& s);
    // A booster in reaction range, else a ramp in range: its horizontal position.
    std::optional<float> ElementPosition(int node) const;
    float ElementPositionElse(int node, float otherwise) const;
    float MirroredElementPositionElse(int node, float otherwise) const;
    void Faster(int node);
    void Up();
    void Down();
    void NormalInterval();
    void QuickInterval();
    float CatchSpeed() const;
    bool IsLimitedNearEnd(int node) const;
    void ResetTargets();
    void Steer(PhysicsController& plane);
    void StopRoutines();
    Routine DecisionRoutine();
    Routine CrownRoutine();

    OpponentBehaviourSettings settings;
    Ref<::Movement> movement;
    bool isActive = false;
    ::OpponentType opponentType = ::OpponentType::Rusher;
    std::string name;
    bool isOpponentTypeVisible = false;
    bool isAIImproved = false;

    // From the opponent field at spawn.
    float speedMin = 0;
    float speedMax = 0;
    int trackElementReactionRange = 0;
    float rusherCatchSpeedMax = 0;
    float defensiveCatchSpeedMax = 0;
    float disruptorCatchSpeedMax = 0;
    int limitOpponentSpeedingNearEndDistance = DefaultLimitOpponentSpeedingNearEndDistance;

    float currentSpeed = 0;
    float targetSpeed = 0;
    float currentHorizontal = 0;
    float targetHorizontal = 0;
    float lastHorizontal = 0;
    float movementSwitch = 0;
    SpeedDecision lastDecision = SpeedDecision::None;
    RoutineHandle decision;
    RoutineHandle crownCheck;
};
