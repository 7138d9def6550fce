// progression/ScoreTypeNames.cpp — one name table per enumeration, in value order.
#include "progression/ScoreTypeNames.h"

#include <array>

namespace {

// Converts enumeration values to names and back by using the value as an index into a table. The
// enumerators must therefore run from 0 without gaps and in table order; a new one needs its name
// at the same position, or both directions go wrong together.
constexpr std::array<std::string_view, 5> PointTypeNames{"WaterRamp", "SpeedBooster", "PassOpponent", "BackBump",
                                                         "JumpOverOpponent"};
// Not interchangeable with the point names: "BackBump" is index 3 there and 5 here.
constexpr std::array<std::string_view, 11> TrophyTypeNames{
    "WaterRamp", "SpeedBooster", "PassOpponent", "HitOpponent", "JumpOverOpponent", "BackBump",
    "FirstPlace", "SecondPlace", "ThirdPlace", "PointAmount", "Upgrade"};
constexpr std::array<std::string_view, 3> TaskDifficultyNames{"Easy", "Medium", "Hard"};

template <class Enum, size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    const auto i = static_cast<size_t>(value);
    // A value outside the table gives an empty view; a negative one turns into a huge index and
    // ends up there too.
    return i < N ? names[i] : std::string_view();
}

template <class Enum, size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        // Compares whole names, case included.
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(PointType type) { return NameOf(PointTypeNames, type); }
std::string_view ToString(TrophyType type) { return NameOf(TrophyTypeNames, type); }
std::string_view ToString(TaskDifficulty difficulty) { return NameOf(TaskDifficultyNames, difficulty); }

std::optional<PointType> ParsePointType(std::string_view name) { return Parse<PointType>(PointTypeNames, name); }
std::optional<TrophyType> ParseTrophyType(std::string_view name) { return Parse<TrophyType>(TrophyTypeNames, name); }
std::optional<TaskDifficulty> ParseTaskDifficulty(std::string_view name) {
    return Parse<TaskDifficulty>(TaskDifficultyNames, name);
}
