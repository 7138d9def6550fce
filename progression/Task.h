// progression/Task.h — one task of the pool: a target of events of one trophy type, the trophies
// it pays once reached, and its progress. The three current tasks are pool entries changed in
// place.
#pragma once

#include "engine/math/MathUtility.h"

#include "progression/TaskDifficulty.h"
#include "racers/TrophyType.h"

#include <algorithm>
#include <string>

struct Task {
    ::TrophyType TrophyType = ::TrophyType::WaterRamp;  // the events that advance it
    int RaceStartValue = 0;  // Value when the current race started (the tasks screen animates from it)
    int Value = 0;           // progress; may run past Max in memory during a race
    int Max = 1;             // target: complete once Value >= Max
    TaskDifficulty Difficulty = TaskDifficulty::Easy;
    int TrophyCount = 0;     // trophies paid on completion
    std::string Description;      // for logs and analytics
    bool Completed = false;
    int Index = 0;                // place in the pool, as stored
    bool JustCompleted = false;   // completed since the current race started
    std::string LocalizationKey;  // its text; "{X}" stands for Max

    void AddToValue(int count) { Value = MathUtility::SaturatingAdd(Value, count); }
    // Progress as stored and shown: never past the target.
    int CappedValue() const { return std::min(Value, Max); }
    bool TryComplete() {
        Completed = Value >= Max;
        return Completed;
    }
};
