// engine/math/MathUtility.h — rounding an integer to a step, an odd test, and integer sums and
// products that stop at the limits of int instead of wrapping (balances and counters).
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

class MathUtility {
public:
    static constexpr int ClampToInt(std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    }
    static constexpr int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }
    static constexpr int SaturatingMultiply(int a, int b) { return ClampToInt(std::int64_t{a} * b); }

    // number rounded to the nearest multiple of precision, halves to the even multiple;
    // a precision of 0 leaves the number as it is.
    static int ToNearest(int number, int precision);
    static bool IsOdd(int value) { return (value & 1) != 0; }
};
