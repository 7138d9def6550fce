// racers/OpponentControllerSettings.cpp — reading the opponent field's tuning.
#include "racers/OpponentControllerSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace {

constexpr const char* ResourceName = "settings/opponent_controller";

bool ReadOpponent(const nlohmann::json& json, const std::string& where, std::string& error, OpponentBehaviourSettings& o) {
    FieldReader f(json, where + ": opponent", error);
    f.OnlyKnown({"speedTransition", "horizontalTransition", "defaultMovementSwitchMin", "defaultMovementSwitchMax",
                 "positionCheckDelay", "speedElasticityRate", "laneSteeringGain", "limitRusherTypeSpeedingNearEnd",
                 "limitDefensiveTypeSpeedingNearEnd", "limitDisruptorTypeSpeedingNearEnd"});
    f.Float("speedTransition", o.speedTransition);
    f.Float("horizontalTransition", o.horizontalTransition);
    f.Float("defaultMovementSwitchMin", o.defaultMovementSwitchMin);
    f.Float("defaultMovementSwitchMax", o.defaultMovementSwitchMax);
    f.Float("positionCheckDelay", o.positionCheckDelay);
    f.Float("speedElasticityRate", o.speedElasticityRate);
    f.Float("laneSteeringGain", o.laneSteeringGain);
    f.Bool("limitRusherTypeSpeedingNearEnd", o.limitRusherTypeSpeedingNearEnd);
    f.Bool("limitDefensiveTypeSpeedingNearEnd", o.limitDefensiveTypeSpeedingNearEnd);
    f.Bool("limitDisruptorTypeSpeedingNearEnd", o.limitDisruptorTypeSpeedingNearEnd);
    if (!f.Ok()) return false;
    if (!(o.speedTransition >= 0)) f.Fail("speedTransition", "must not be negative");
    else if (!(o.horizontalTransition >= 0)) f.Fail("horizontalTransition", "must not be negative");
    // A decision every frame or never would stall or freeze the field.
    else if (!(o.defaultMovementSwitchMin > 0)) f.Fail("defaultMovementSwitchMin", "must be above 0");
    else if (!(o.defaultMovementSwitchMax >= o.defaultMovementSwitchMin))
        f.Fail("defaultMovementSwitchMax", "must not be below defaultMovementSwitchMin");
    else if (!(o.positionCheckDelay > 0)) f.Fail("positionCheckDelay", "must be above 0");
    else if (!(o.speedElasticityRate >= 0)) f.Fail("speedElasticityRate", "must not be negative");
    else if (!(o.laneSteeringGain > 0)) f.Fail("laneSteeringGain", "must be above 0");
    return f.Ok();
}

bool ReadOverrides(const nlohmann::json& list, const std::string& where, std::string& error, std::vector<int>& out) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number_integer()) {
            error = fmt::format("{}: overrideDifficultyLevels[{}] is not a whole number", where, i);
            return false;
        }
        out.push_back(list[i].get<int>());
    }
    return true;
}

}  // namespace

std::optional<OpponentControllerSettings> OpponentControllerSettings::FromJson(const nlohmann::json& json, std::string& error) {
    const std::string where = Resources::PathOf(ResourceName).string();
    FieldReader f(json, where + ":", error);
    f.OnlyKnown({"initialOpponentNodeOffset", "ftueRaceAmountLimit", "ftueTotalDifficultyLevel",
                 "ftueTotalDifficultyLevelDecrease", "isOverrideDifficultyLevelsEnabled", "overrideDifficultyLevels",
                 "opponentSpreadDifficultyIncrease", "opponentSpreadDifficultyIncreaseLimit",
                 "opponentSpeedMinDifficultyIncrease", "opponentSpeedMinDifficultyLimit",
                 "opponentSpeedMaxDifficultyIncrease", "opponentSpeedMaxDifficultyLimit",
                 "trackElementReactionRangeDifficultyIncrease", "trackElementReactionRangeDifficultyLimit",
                 "trackElementReactionRangeBase", "opponentCatchSpeedIncrease", "rusherCatchSpeedLimit",
                 "defensiveCatchSpeedLimit", "disruptorCatchSpeedLimit", "difficultyLevelMax", "opponent"});
    OpponentControllerSettings s;
    f.Int("initialOpponentNodeOffset", s.initialOpponentNodeOffset);
    f.Int("ftueRaceAmountLimit", s.ftueRaceAmountLimit);
    f.Int("ftueTotalDifficultyLevel", s.ftueTotalDifficultyLevel);
    f.Int("ftueTotalDifficultyLevelDecrease", s.ftueTotalDifficultyLevelDecrease);
    f.Bool("isOverrideDifficultyLevelsEnabled", s.isOverrideDifficultyLevelsEnabled);
    const nlohmann::json* overrides = f.Array("overrideDifficultyLevels");
    f.Int("opponentSpreadDifficultyIncrease", s.opponentSpreadDifficultyIncrease);
    f.Int("opponentSpreadDifficultyIncreaseLimit", s.opponentSpreadDifficultyIncreaseLimit);
    f.Float("opponentSpeedMinDifficultyIncrease", s.opponentSpeedMinDifficultyIncrease);
    f.Float("opponentSpeedMinDifficultyLimit", s.opponentSpeedMinDifficultyLimit);
    f.Float("opponentSpeedMaxDifficultyIncrease", s.opponentSpeedMaxDifficultyIncrease);
    f.Float("opponentSpeedMaxDifficultyLimit", s.opponentSpeedMaxDifficultyLimit);
    f.Int("trackElementReactionRangeDifficultyIncrease", s.trackElementReactionRangeDifficultyIncrease);
    f.Int("trackElementReactionRangeDifficultyLimit", s.trackElementReactionRangeDifficultyLimit);
    f.Int("trackElementReactionRangeBase", s.trackElementReactionRangeBase);
    f.Float("opponentCatchSpeedIncrease", s.opponentCatchSpeedIncrease);
    f.Float("rusherCatchSpeedLimit", s.rusherCatchSpeedLimit);
    f.Float("defensiveCatchSpeedLimit", s.defensiveCatchSpeedLimit);
    f.Float("disruptorCatchSpeedLimit", s.disruptorCatchSpeedLimit);
    f.Int("difficultyLevelMax", s.difficultyLevelMax);
    const nlohmann::json* opponent = f.Get("opponent", Required);
    if (!f.Ok()) return std::nullopt;
    if (s.initialOpponentNodeOffset < 0) f.Fail("initialOpponentNodeOffset", "must not be negative");
    else if (s.difficultyLevelMax < 1) f.Fail("difficultyLevelMax", "must be 1 or more");
    if (!f.Ok() || !ReadOverrides(*overrides, where, error, s.overrideDifficultyLevels) ||
        !ReadOpponent(*opponent, where, error, s.Opponent))
        return std::nullopt;
    return s;
}

std::optional<OpponentControllerSettings> OpponentControllerSettings::Load() {
    return LoadRecord<OpponentControllerSettings>(ResourceName);
}
