// engine/render/MinMaxRange.h — a value drawn between two ends for each particle (start
// speed, size, lifetime). Both ends included; equal ends give a constant.
#pragma once

struct MinMaxRange {
    float Min = 0;
    float Max = 0;

    constexpr MinMaxRange() = default;
    constexpr MinMaxRange(float value) : Min(value), Max(value) {}
    constexpr MinMaxRange(float min, float max) : Min(min), Max(max) {}

    // t in 0..1 picks the point between the ends.
    constexpr float At(float t) const { return Min + (Max - Min) * t; }
};
