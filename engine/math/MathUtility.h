// engine/math/MathUtility.h — rounding an integer to a step, and an odd test.
#pragma once

class MathUtility {
public:
    // number rounded to the nearest multiple of precision, halves to the even multiple;
    // a precision of 0 leaves the number as it is.
    static int ToNearest(int number, int precision);
    static bool IsOdd(int value) { return (value & 1) != 0; }
};
