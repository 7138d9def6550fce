// progression/Trophy.h — one row of scoring's task-progress table: how far one event of a kind
// advances the tasks that count it.
#pragma once

#include "racers/TrophyType.h"

struct Trophy {
    ::TrophyType TrophyType = ::TrophyType::WaterRamp;
    int TrophyAmount = 0;  // task progress per event
};
