// racers/OpponentControllerSettings.cpp — reading the opponent field's tuning.
#include "racers/OpponentControllerSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace {

// Shared by the loader and the error messages, so a message names the same resource that was read.
constexpr const char* ResourceName = "settings/opponent_controller";
// Difficulty levels and their steps; far beyond the hundred track levels the game counts.
constexpr double MaxDifficulty = 100000;

// Reads the nested opponent object with a reader of its own that writes to the caller's error
// text. The target may be partly filled when this returns false, so the caller must discard it.
bool ReadOpponent(const nlohmann::json& json, const std::string& where, std::string& error, OpponentBehaviourSettings& o) {
    FieldReader f(json, where + ": opponent", error);
    // A new setting needs its key in this list as well as a read below.
    f.OnlyKnown({"speedTransition", "horizontalTransition", "defaultMovementSwitchMin", "defaultMovementSwitchMax",
                 "positionCheckDelay", "speedElasticityRate", "laneSteeringGain", "limitRusherTypeSpeedingNearEnd",
                 "limitDefensiveTypeSpeedingNearEnd", "limitDisruptorTypeSpeedingNearEnd"});
    // Rates per second and times in seconds; a decision every frame or never would stall or
    // freeze the field.
    f.Float("speedTransition", o.speedTransition, Required.In(0, 1000));
    f.Float("horizontalTransition", o.horizontalTransition, Required.In(0, 1000));
    f.Float("defaultMovementSwitchMin", o.defaultMovementSwitchMin, Required.In(0.001, 600));
    f.Float("defaultMovementSwitchMax", o.defaultMovementSwitchMax, Required.In(0.001, 600));
    f.Float("positionCheckDelay", o.positionCheckDelay, Required.In(0.001, 600));
    f.Float("speedElasticityRate", o.speedElasticityRate, Required.In(0, 1000));
    f.Float("laneSteeringGain", o.laneSteeringGain, Required.In(0.001, 1000));
    f.Bool("limitRusherTypeSpeedingNearEnd", o.limitRusherTypeSpeedingNearEnd);
    f.Bool("limitDefensiveTypeSpeedingNearEnd", o.limitDefensiveTypeSpeedingNearEnd);
    f.Bool("limitDisruptorTypeSpeedingNearEnd", o.limitDisruptorTypeSpeedingNearEnd);
    // The two bounds are compared only once both were read; otherwise a failed read would leave a
    // default in place and the comparison would judge a value the file never gave.
    if (!f.Ok()) return false;
    // Equal bounds pass and give a fixed interval, while a minimum of 2 with a maximum of 1.5 is
    // refused. Written as a negated comparison, it would refuse NaN as well.
    if (!(o.defaultMovementSwitchMax >= o.defaultMovementSwitchMin))
        f.Fail("defaultMovementSwitchMax", "must not be below defaultMovementSwitchMin");
    return f.Ok();
}

// Appends the entries in file order, since their position decides which track level they apply to.
// It stops at the first bad entry; what was appended by then is dropped with the whole record.
bool ReadOverrides(FieldReader& f, const nlohmann::json& list, std::vector<int>& out) {
    for (size_t i = 0; i < list.size() && f.Ok(); ++i) {
        int level = 0;
        // The index is passed along with the key so that the reader knows which entry it is
        // checking. Zero and negative levels are accepted here, and CalculateDifficultyLevel
        // raises them to 1.
        f.Int("overrideDifficultyLevels", i, level, Required.In(-MaxDifficulty, MaxDifficulty));
        out.push_back(level);
    }
    return f.Ok();
}

}  // namespace

// Fills a local record in two stages, first the plain fields and then the nested list and object,
// and returns it only if both succeed, so a caller never receives a half-read record.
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
    f.Int("initialOpponentNodeOffset", s.initialOpponentNodeOffset, Required.In(0, 100000));
    f.Int("ftueRaceAmountLimit", s.ftueRaceAmountLimit, Required.In(0, 100000));
    f.Int("ftueTotalDifficultyLevel", s.ftueTotalDifficultyLevel, Required.In(-MaxDifficulty, MaxDifficulty));
    f.Int("ftueTotalDifficultyLevelDecrease", s.ftueTotalDifficultyLevelDecrease, Required.In(-MaxDifficulty, MaxDifficulty));
    f.Bool("isOverrideDifficultyLevelsEnabled", s.isOverrideDifficultyLevelsEnabled);
    // Only the pointer is fetched here; the entries are read after the check below has shown that
    // the array exists.
    const nlohmann::json* overrides = f.Array("overrideDifficultyLevels", Required.AtMost(1000));
    f.Int("opponentSpreadDifficultyIncrease", s.opponentSpreadDifficultyIncrease, Required.In(-1000, 1000));
    // Unlike the speed limits, this one may be negative. The smaller of increase and limit is what
    // gets added, so a limit of -5 takes 5 nodes off the spacing even at level 1, where the
    // increase is 0.
    f.Int("opponentSpreadDifficultyIncreaseLimit", s.opponentSpreadDifficultyIncreaseLimit, Required.In(-100000, 100000));
    f.Float("opponentSpeedMinDifficultyIncrease", s.opponentSpeedMinDifficultyIncrease, Required.In(-10, 10));
    // Kept at zero or above so that level 1, with no steps, gets exactly the track's own speed.
    f.Float("opponentSpeedMinDifficultyLimit", s.opponentSpeedMinDifficultyLimit, Required.In(0, 10));
    f.Float("opponentSpeedMaxDifficultyIncrease", s.opponentSpeedMaxDifficultyIncrease, Required.In(-10, 10));
    f.Float("opponentSpeedMaxDifficultyLimit", s.opponentSpeedMaxDifficultyLimit, Required.In(0, 10));
    f.Int("trackElementReactionRangeDifficultyIncrease", s.trackElementReactionRangeDifficultyIncrease, Required.In(-1000, 1000));
    f.Int("trackElementReactionRangeDifficultyLimit", s.trackElementReactionRangeDifficultyLimit, Required.In(-100000, 100000));
    f.Int("trackElementReactionRangeBase", s.trackElementReactionRangeBase, Required.In(0, 100000));
    f.Float("opponentCatchSpeedIncrease", s.opponentCatchSpeedIncrease, Required.In(-10, 10));
    // For these three limits, 0 switches the type's catch-up speed off when the increase is
    // positive, as the smaller of the two values is used.
    f.Float("rusherCatchSpeedLimit", s.rusherCatchSpeedLimit, Required.In(0, 10));
    f.Float("defensiveCatchSpeedLimit", s.defensiveCatchSpeedLimit, Required.In(0, 10));
    f.Float("disruptorCatchSpeedLimit", s.disruptorCatchSpeedLimit, Required.In(0, 10));
    // At least 1, because the level calculation clamps between 1 and this value.
    f.Int("difficultyLevelMax", s.difficultyLevelMax, Required.In(1, MaxDifficulty));
    const nlohmann::json* opponent = f.Get("opponent", Required);
    // Must come before the two pointers are dereferenced, as a missing array or object is reported
    // through the reader's state.
    if (!f.Ok()) return std::nullopt;
    // The overrides go first, and a failure there skips the opponent object, so the error text
    // describes the first problem found.
    if (!ReadOverrides(f, *overrides, s.overrideDifficultyLevels) ||
        !ReadOpponent(*opponent, where, error, s.Opponent))
        return std::nullopt;
    return s;
}

std::optional<OpponentControllerSettings> OpponentControllerSettings::Load() {
    return LoadRecord<OpponentControllerSettings>(ResourceName);
}
