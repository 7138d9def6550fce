// racers/OpponentController.cpp — the difficulty level, the values derived from it, spawning and
// the race set-up of the opponent field.
#include "racers/OpponentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/Movement.h"
#include "race/OpponentFunnelData.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "racers/Opponent.h"
#include "racers/PhysicsController.h"
#include "save/SaveController.h"

#include <algorithm>
#include <tuple>

// The order matters: the level is worked out first, then turned into the field's values, and only
// then are opponents spawned, because each one takes those values when it is initialized. Changing
// the settings afterwards does not reach opponents already on the slide.
void OpponentController::Start() {
    const TrackController* tracks = TrackController::Instance();
    const OpponentFunnelData* opponentSettings = tracks ? tracks->GetOpponentSettingsForCurrentTrack() : nullptr;
    // Static, so the fallback is built once and the pointer taken to it below stays valid outside
    // the if block.
    static const OpponentFunnelData builtIn;
    if (!opponentSettings) {
        Log::Warning("OpponentController: no opponent settings for this track; using the built-in field.");
        opponentSettings = &builtIn;
    }
    const GameController* game = GameController::Instance();
    const int limit = game ? game->gameSettings.LimitOpponentSpeedingDistance
                           : Opponent::DefaultLimitOpponentSpeedingNearEndDistance;
    ApplyDifficultyLevel(CalculateDifficultyLevel(ReadProgress()), *opponentSettings, limit);
    SpawnOpponents(*opponentSettings);
}

// Scoring answers the progress values; without it the saved progress stands in (and the lowest
// difficulty, which scoring works out from the track level).
OpponentController::Progress OpponentController::ReadProgress() const {
    GameController* game = GameController::Instance();
    const SaveSettings saved = game ? game->SaveSettings() : SaveController::Load();
    Progress p;
    // Each question falls back on its own, so a scene where scoring answers only some of them
    // mixes live and saved values.
    p.TotalTrackLevel = GameFlow::Ask(FlowQuery::TotalTrackLevel).value_or(saved.TotalTrackLevel);
    p.TotalRaceAmount = GameFlow::Ask(FlowQuery::TotalRaceAmount).value_or(saved.TotalRaceAmount);
    p.TotalDifficultyLevel = GameFlow::Ask(FlowQuery::TotalDifficultyLevel).value_or(1);
    if (const TrackController* tracks = TrackController::Instance())
        p.TrackDifficultyOffset = tracks->GetTrackDifficultyOffset(tracks->CurrentTrackIndex());
    // Without a game controller the first-time rules count as off.
    p.IsFTUE = game && game->gameSettings.IsFTUE;
    return p;
}

// Each step works on the result of the one before, so later rules win: scoring's level, one off on
// odd track levels, the override list, the track offset, then the first-time rule, which replaces
// everything. Scoring's 5 on track level 7 becomes 4, and an offset of 2 makes it 6. The
// configured maximum bounds only scoring's value; overrides and offsets are applied after it.
int OpponentController::CalculateDifficultyLevel(const Progress& p) {
    // std::clamp needs an upper bound that is not below the lower one, which holds because the
    // settings reader refuses a maximum under 1.
    int level = std::clamp(p.TotalDifficultyLevel, 1, settings.difficultyLevelMax);
    if (p.TotalTrackLevel % 2 != 0) level = std::max(level - 1, 1);
    const std::vector<int>& overrides = settings.overrideDifficultyLevels;
    // Entry 0 belongs to track level 1, so a list of three covers levels 1 to 3 and level 4 keeps
    // the computed value. The range is checked before the subtraction below is used as an index.
    if (settings.isOverrideDifficultyLevelsEnabled && p.TotalTrackLevel >= 1 &&
        p.TotalTrackLevel <= static_cast<int>(overrides.size())) {
        level = std::max(overrides[static_cast<size_t>(p.TotalTrackLevel - 1)], 1);
        Log::Info("OpponentController: OpponentDifficultyLevel (Difficulty Override): {}", level);
    }
    if (p.TrackDifficultyOffset != 0) {
        level = std::max(level + p.TrackDifficultyOffset, 1);
        Log::Info("OpponentController: OpponentDifficultyLevel (Track Override): {}", level);
    }
    // The limit is inclusive: with a limit of 2 the rule holds at 0, 1 and 2 finished races.
    // Starting at 10 with a decrease of 3, those races get levels 10, 7 and 4.
    if (p.IsFTUE && p.TotalRaceAmount <= settings.ftueRaceAmountLimit) {
        isFtueActive = true;
        wasFtueActiveLastRace = true;
        level = std::max(settings.ftueTotalDifficultyLevel - p.TotalRaceAmount * settings.ftueTotalDifficultyLevelDecrease, 1);
        Log::Info("OpponentController: OpponentDifficultyLevel (FTUE Override): {}", level);
    } else {
        isFtueActive = false;
        // True for exactly one more race after the rule ends: with a limit of 2, at 3 finished
        // races this is set while the active flag is not, and at 4 both are clear.
        wasFtueActiveLastRace = p.IsFTUE && p.TotalRaceAmount - 1 <= settings.ftueRaceAmountLimit;
        Log::Info("OpponentController: OpponentDifficultyLevel: {}", level);
    }
    difficultyLevel = level;
    return level;
}

// Level 1 counts as zero steps, so it adds nothing to the base values as long as the limits are
// not negative. With an increase of 0.02 and a limit of 0.1, level 4 adds 0.06 and level 8 would
// add 0.14 but gets 0.1. The limits cap from above only, so a negative increase keeps lowering the
// value.
void OpponentController::ApplyDifficultyLevel(int level, const OpponentFunnelData& s, int limitSpeedingNearEndDistance) {
    const OpponentControllerSettings& t = settings;
    const int c = level - 1;
    const float steps = static_cast<float>(c);
    // Uses the level itself rather than the steps, so even level 1 gets one increase of catch-up
    // speed.
    const float catchUp = t.opponentCatchSpeedIncrease * static_cast<float>(level);
    difficultyLevel = level;
    opponentAmount = s.OpponentTypeRusherAmount + s.OpponentTypeDefensiveAmount + s.OpponentTypeDisruptorAmount;
    opponentSpeedMin = s.OpponentSpeedMin + std::min(t.opponentSpeedMinDifficultyIncrease * steps, t.opponentSpeedMinDifficultyLimit);
    opponentSpeedMax = s.OpponentSpeedMax + std::min(t.opponentSpeedMaxDifficultyIncrease * steps, t.opponentSpeedMaxDifficultyLimit);
    trackElementReactionRange = t.trackElementReactionRangeBase +
                                std::min(t.trackElementReactionRangeDifficultyIncrease * c, t.trackElementReactionRangeDifficultyLimit);
    rusherCatchSpeedMax = std::min(catchUp, t.rusherCatchSpeedLimit);
    defensiveCatchSpeedMax = std::min(catchUp, t.defensiveCatchSpeedLimit);
    disruptorCatchSpeedMax = std::min(catchUp, t.disruptorCatchSpeedLimit);
    opponentNodeOffset = s.InitialOpponentSpread + std::min(t.opponentSpreadDifficultyIncrease * c, t.opponentSpreadDifficultyIncreaseLimit);
    limitOpponentSpeedingNearEndDistance = limitSpeedingNearEndDistance;
}

void OpponentController::SpawnOpponents(const OpponentFunnelData& s) {
    if (!opponentTemplate) {
        Log::Error("OpponentController: no opponent template is set; the race has no opponents.");
        return;
    }
    // The order of this table becomes the order of the opponents list, and so the order in which
    // Initialize places them down the slide.
    for (const auto& [type, isOn, amount] : {std::tuple{OpponentType::Rusher, s.IsOpponentTypeRusher, s.OpponentTypeRusherAmount},
                                             std::tuple{OpponentType::Defensive, s.IsOpponentTypeDefensive, s.OpponentTypeDefensiveAmount},
                                             std::tuple{OpponentType::Disruptor, s.IsOpponentTypeDisruptor, s.OpponentTypeDisruptorAmount}}) {
        if (!isOn) continue;
        for (int i = 0; i < amount; ++i) Spawn(type);
    }
}

void OpponentController::Spawn(OpponentType type) {
    GameObject* object = Object::Instantiate(*opponentTemplate);
    Opponent* opponent = object->GetComponent<Opponent>();
    // Checked before anything is stored, so a clone that cannot race is destroyed and never enters
    // the list or the roster.
    if (!opponent || !opponent->Movement()) {
        Log::Error("OpponentController: the opponent template has no Opponent with a Movement.");
        Object::Destroy(object);
        return;
    }
    opponent->Initialize(type);
    opponents.emplace_back(opponent);
    if (CharacterController* roster = CharacterController::Instance()) {
        Movement& movement = *opponent->Movement();
        roster->AddCharacter(movement.GetGameObject(), movement, true, 0);
    }
}

void OpponentController::Initialize() {
    // Stops everyone first, so opponents are at rest even when there is no physics controller and
    // the method returns without giving them bodies.
    Disable();
    PhysicsController* plane = PhysicsController::Instance();
    if (!plane) return;
    const TrackController* tracks = TrackController::Instance();
    const int entrance = tracks ? tracks->TrackEntranceAttachIndex() : 0;
    int node = settings.initialOpponentNodeOffset;
    for (const Ref<Opponent>& opponent : opponents) {
        if (opponent && opponent->Movement()) plane->AddPhysicsCharacter(*opponent->Movement(), false, node + entrance);
        // Advances for entries that are gone too, so the remaining opponents keep their own
        // places. With a first offset of 10, an entrance at node 4 and a spacing of 3, the places
        // are 14, 17 and 20; losing the second leaves 14 and 20.
        node += opponentNodeOffset;
    }
}

void OpponentController::Enable() {
    for (const Ref<Opponent>& opponent : opponents) {
        if (opponent) opponent->Enable();
    }
}

void OpponentController::Disable() {
    for (const Ref<Opponent>& opponent : opponents) {
        if (opponent) opponent->Disable();
    }
}
