// progression/ScoreTypeNames.h — the value names of the scoring and task enumerations, as the
// content files spell them and as analytics reports them.
#pragma once

#include "progression/TaskDifficulty.h"
#include "racers/PointType.h"
#include "racers/TrophyType.h"

#include <optional>
#include <string_view>

std::string_view ToString(PointType type);
std::string_view ToString(TrophyType type);
std::string_view ToString(TaskDifficulty difficulty);

// Nothing for a name that is not a value of the enumeration.
std::optional<PointType> ParsePointType(std::string_view name);
std::optional<TrophyType> ParseTrophyType(std::string_view name);
std::optional<TaskDifficulty> ParseTaskDifficulty(std::string_view name);
