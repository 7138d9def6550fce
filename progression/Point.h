// progression/Point.h — one row of scoring's points table: what one race moment pays.
#pragma once

#include "racers/PointType.h"

struct Point {
    ::PointType PointType = ::PointType::WaterRamp;
    int PointAmount = 0;  // points per event, before the points upgrade
};
