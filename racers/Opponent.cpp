// racers/Opponent.cpp — an opponent's decisions, its per-frame easing and its two routines.
#include "racers/Opponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/GameController.h"
#include "publishing/Update1_easyDifficulty.h"
#include "race/Movement.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/IOpponentPositionView.h"
#include "racers/NickNameGenerator.h"
#include "racers/OpponentController.h"
#include "racers/PhysicsController.h"

namespace {

// A racer's place across the slide is kept within this band (Movement's horizontal position).
constexpr float LaneLimit = 0.95f;

// The player's path movement: the roster's racer dressed as the player.
const Movement* PlayerMovement() {
    // Searched again at each call, so no pointer to the player's movement is held between
    // decisions.
    const CharacterController* roster = CharacterController::Instance();
    if (!roster) return nullptr;
    for (const CharacterController::Racer& racer : roster->Racers()) {
        if (racer.character && racer.character->IsPlayer()) return racer.movement.Get();
    }
    return nullptr;
}

const Track* CurrentTrack() {
    const TrackController* tracks = TrackController::Instance();
    return tracks ? tracks->Track() : nullptr;
}

}  // namespace

void Opponent::Awake() {
    // A movement assigned beforehand is kept; the lookup only fills a gap.
    if (!movement) movement = GetComponent<::Movement>();
}

void Opponent::Initialize(::OpponentType type) {
    opponentType = type;
    const GameController* game = GameController::Instance();
    isOpponentTypeVisible = game && game->gameSettings.IsOpponentTypeVisible;
    // The nickname is drawn only when there is a label. Without one the Character is given no name
    // either, and results read the name from there.
    if (IOpponentPositionView* view = opponentPositionView.Get()) {
        if (isOpponentTypeVisible) view->SetOpponentType(std::string(ToString(type)));
        name = NickNameGenerator::GetRandomNickName();
        view->SetOpponentNickName(name);
        if (Character* looks = GetComponent<Character>()) looks->SetNickName(name);
        // The label keeps these callbacks, so they capture a Ref to the movement instead of this
        // opponent. Once the movement is gone they answer place 1 and not near the finish.
        Ref<::Movement> own = movement;
        view->SetPlaceSources(
            [own] {
                const CharacterController* roster = CharacterController::Instance();
                return own && roster ? roster->GetOpponentRacePosition(*own) : 1;
            },
            [own] { return own && own->IsNearFinishLine(); });
    }
    // The tuning is copied once, so a later change in the controller reaches this opponent only
    // through another Initialize. Without a controller the fields keep their values.
    if (const OpponentController* field = OpponentController::Instance()) {
        speedMin = field->OpponentSpeedMin();
        speedMax = field->OpponentSpeedMax();
        trackElementReactionRange = field->TrackElementReactionRange();
        rusherCatchSpeedMax = field->RusherCatchSpeedMax();
        defensiveCatchSpeedMax = field->DefensiveCatchSpeedMax();
        disruptorCatchSpeedMax = field->DisruptorCatchSpeedMax();
        limitOpponentSpeedingNearEndDistance = field->LimitOpponentSpeedingNearEndDistance();
    }
}

void Opponent::ResetTargets() {
    currentHorizontal = 0;
    targetHorizontal = 0;
    currentSpeed = 0;
    targetSpeed = 0;
    // The first decision after a reset therefore waits the longest normal interval.
    movementSwitch = settings.defaultMovementSwitchMax;
    lastDecision = SpeedDecision::None;
}

void Opponent::StopRoutines() {
    StopRoutine(decision);
    StopRoutine(crownCheck);
}

void Opponent::Enable() {
    // Set before the routines start, as both of them end when they find it false.
    isActive = true;
    const Update1_easyDifficulty* test = Update1_easyDifficulty::Instance();
    isAIImproved = test && test->AIImproved;
    if (movement) movement->SetEnabled(true);
    // Improved opponents also take their line back after a bump instead of drifting with it.
    PhysicsController* plane = PhysicsController::Instance();
    if (isAIImproved && plane && movement) plane->SetPhysicsCharacterBumpRecovery(*movement, true);
    ResetTargets();
    // Stopping first keeps a repeated Enable from leaving two decision loops running. The reset
    // comes earlier still because DecisionRoutine waits on movementSwitch before its first
    // decision.
    StopRoutines();
    decision = StartRoutine(DecisionRoutine());
    crownCheck = StartRoutine(CrownRoutine());
}

void Opponent::Disable() {
    isActive = false;
    if (movement) movement->SetEnabled(false);
    ResetTargets();
    StopRoutines();
}

void Opponent::Update() {
    if (!isActive || !movement) return;
    PhysicsController* plane = PhysicsController::Instance();
    if (!plane) return;
    const float dt = Time::DeltaTime();
    // Covers a share of the remaining gap each frame. With a frame of 0.02 s and a transition of 5
    // the share is a tenth, so from 0 towards 20 the speed goes 2, then 3.8.
    currentSpeed = Mathf::Lerp(currentSpeed, targetSpeed, dt * settings.speedTransition);
    plane->SetPhysicsCharacterSpeed(*movement, currentSpeed);
    currentHorizontal = Mathf::Lerp(currentHorizontal, targetHorizontal, dt * settings.horizontalTransition);
    Steer(*plane);
    // Must follow Steer, which works from the difference between the two values; updated earlier,
    // that difference would be zero.
    lastHorizontal = currentHorizontal;
}

void Opponent::Steer(PhysicsController& plane) {
    if (isAIImproved) {
        // Decisions may aim as far as -1 or 1, so the line is held within the band first. The push
        // grows with the distance left: aiming at 1 from 0.55 gives 0.4 times the gain.
        const float line = Mathf::Clamp(targetHorizontal, -LaneLimit, LaneLimit);
        plane.MovePhysicsCharacterHorizontally(*movement, (line - movement->Horizontal()) * settings.laneSteeringGain);
        return;
    }
    // Steering follows the change of the eased line, not the racer's actual place on the slide.
    plane.MovePhysicsCharacterHorizontally(*movement, (currentHorizontal - lastHorizontal) * SteeringGain);
}

Routine Opponent::DecisionRoutine() {
    while (true) {
        // Read afresh on each turn, because Decide sets the length of the next wait.
        co_await Seconds(movementSwitch);
        // The opponent may have been disabled during the wait.
        if (!isActive) co_return;
        Decide();
    }
}

Routine Opponent::CrownRoutine() {
    // Checked again after each wait, since the movement can vanish meanwhile. The loop ends at the
    // finish line and leaves the crown as it last stood.
    while (isActive && movement && !movement->IsFinishLineReached()) {
        const CharacterController* roster = CharacterController::Instance();
        if (GameObject* shown = crown.Get(); shown && roster) {
            const bool isLeading = roster->GetOpponentRacePosition(*movement) == 1;
            // Touches the object only when the lead changes hands, not at every check.
            if (isLeading != shown->ActiveSelf()) shown->SetActive(isLeading);
        }
        co_await Seconds(settings.positionCheckDelay);
    }
}

Opponent::Situation Opponent::Observe() const {
    Situation s;
    s.own = movement ? movement->CurrentNodeIndex() : 0;
    // Without a player the opponent drives as if level with it on the centre line.
    const ::Movement* player = PlayerMovement();
    s.player = player ? player->CurrentNodeIndex() : s.own;
    s.playerHorizontal = player ? player->Horizontal() : 0;
    return s;
}

void Opponent::Decide() {
    const Situation s = Observe();
    switch (opponentType) {
        case ::OpponentType::Rusher: DecideAsRusher(s); break;
        case ::OpponentType::Defensive: DecideAsDefensive(s); break;
        case ::OpponentType::Disruptor: DecideAsDisruptor(s); break;
    }
}

void Opponent::DecideAsRusher(const Situation& s) {
    const std::optional<float> element = ElementPosition(s.own);
    // Rushers head for a booster or ramp when one is in reach and otherwise pick any line across
    // the slide, regardless of the player's.
    targetHorizontal = element ? *element : Random::Range(-1.0f, 1.0f);
    // With the player at node 40, a rusher at 39 chases, from 40 to 49 it still speeds up within
    // the normal range, and from 50 it eases off.
    if (s.own < s.player) Faster(s.own);
    else if (s.own < s.player + 10) Up();
    else Down();
    NormalInterval();
}

void Opponent::DecideAsDefensive(const Situation& s) {
    const float h = Mathf::Clamp(s.playerHorizontal, -1.0f, 1.0f);
    if (s.own < s.player) {
        // Behind the player it uses boosters and ramps, or else takes the side opposite the
        // player.
        targetHorizontal = ElementPositionElse(s.own, -h);
        Faster(s.own);
        QuickInterval();
    } else if (s.own < s.player + 3) {
        // From level onwards it turns away from boosters and ramps, and without one moves onto the
        // player's own line. With the player at node 40 it speeds up from 40 to 42 and eases off
        // from 43.
        targetHorizontal = MirroredElementPositionElse(s.own, h);
        Up();
        NormalInterval();
    } else {
        targetHorizontal = MirroredElementPositionElse(s.own, h);
        Down();
        QuickInterval();
    }
}

void Opponent::DecideAsDisruptor(const Situation& s) {
    const float h = Mathf::Clamp(s.playerHorizontal, -1.0f, 1.0f);
    // With the player at node 40, nodes 28 to 39 chase on the player's line and 40 to 43 slow down
    // on it. Below 28 it catches up by way of boosters and ramps, and from 44 it drops back on the
    // far side. The order matters: the final branch relies on the earlier ones having taken every
    // node up to 43.
    if (s.own >= s.player - 12 && s.own < s.player) {
        targetHorizontal = h;
        Faster(s.own);
        QuickInterval();
    } else if (s.own >= s.player && s.own <= s.player + 3) {
        targetHorizontal = h;
        Down();
        QuickInterval();
    } else if (s.own < s.player - 12) {
        targetHorizontal = ElementPositionElse(s.own, -h);
        Faster(s.own);
        NormalInterval();
    } else {
        targetHorizontal = MirroredElementPositionElse(s.own, -h);
        Down();
        NormalInterval();
    }
}

std::optional<float> Opponent::ElementPosition(int node) const {
    const Track* track = CurrentTrack();
    if (!track) return std::nullopt;
    // A booster in range wins even if a ramp is closer. Each position is asked for only after its
    // range test succeeds.
    if (track->IsSpeedBoosterInRange(node, trackElementReactionRange))
        return track->GetClosestSpeedBoosterHorizontalPosition(node, trackElementReactionRange);
    if (track->IsWaterRampInRange(node, trackElementReactionRange))
        return track->GetClosestWaterRampHorizontalPosition(node, trackElementReactionRange);
    return std::nullopt;
}

float Opponent::ElementPositionElse(int node, float otherwise) const {
    const std::optional<float> element = ElementPosition(node);
    return element ? *element : otherwise;
}

float Opponent::MirroredElementPositionElse(int node, float otherwise) const {
    const std::optional<float> element = ElementPosition(node);
    // Only the element's position is mirrored: 0.4 becomes -0.4, while the fallback is returned as
    // given, so callers choose its sign.
    return element ? -*element : otherwise;
}

float Opponent::CatchSpeed() const {
    switch (opponentType) {
        case ::OpponentType::Rusher: return rusherCatchSpeedMax;
        case ::OpponentType::Defensive: return defensiveCatchSpeedMax;
        case ::OpponentType::Disruptor: return disruptorCatchSpeedMax;
    }
    // Reached only for a value outside the listed types; it grants no extra speed.
    return 0;
}

bool Opponent::IsLimitedNearEnd(int node) const {
    bool isLimitedType = false;
    switch (opponentType) {
        case ::OpponentType::Rusher: isLimitedType = settings.limitRusherTypeSpeedingNearEnd; break;
        case ::OpponentType::Defensive: isLimitedType = settings.limitDefensiveTypeSpeedingNearEnd; break;
        case ::OpponentType::Disruptor: isLimitedType = settings.limitDisruptorTypeSpeedingNearEnd; break;
    }
    const Track* track = CurrentTrack();
    // Without a loaded track there is no end to measure against, so no limit applies.
    return isLimitedType && track && track->IsTrackEndInRange(node, limitOpponentSpeedingNearEndDistance);
}

void Opponent::Faster(int node) {
    lastDecision = SpeedDecision::CatchUp;
    if (IsLimitedNearEnd(node)) {
        lastDecision = SpeedDecision::SpeedUp;
        // Drops the catch-up allowance at once. With a maximum of 20, an allowance of 5, a step of
        // 2 and a target of 24, the normal path gives 25 and this one 20.
        targetSpeed = Mathf::Clamp(targetSpeed + settings.speedElasticityRate, speedMin, speedMax);
        Log::Info("Limiting {} speeding near end.", ToString(opponentType));
        return;
    }
    // The target accumulates over decisions. After a reset it is 0, so the lower bound lifts the
    // first decision straight to speedMin.
    targetSpeed = Mathf::Clamp(targetSpeed + settings.speedElasticityRate, speedMin, speedMax + CatchSpeed());
}

void Opponent::Up() {
    lastDecision = SpeedDecision::SpeedUp;
    targetSpeed = Mathf::Clamp(targetSpeed + settings.speedElasticityRate, speedMin, speedMax);
}

void Opponent::Down() {
    lastDecision = SpeedDecision::EaseOff;
    // The upper bound leaves out the catch-up allowance, so one call can fall by more than a step:
    // with a maximum of 20 and a step of 2, 24 goes to 20.
    targetSpeed = Mathf::Clamp(targetSpeed - settings.speedElasticityRate, speedMin, speedMax);
}

void Opponent::NormalInterval() {
    movementSwitch = Random::Range(settings.defaultMovementSwitchMin, settings.defaultMovementSwitchMax);
}

void Opponent::QuickInterval() {
    // With limits of 1 and 3 seconds this draws from 0.5 to 1, against 1 to 3 normally. The bounds
    // stay in order only while the maximum is at least 1.5 times the minimum.
    movementSwitch = Random::Range(0.5f * settings.defaultMovementSwitchMin, settings.defaultMovementSwitchMax / 3);
}
