// engine/math/MathUtility.cpp — rounding to a step in single precision.
#include "engine/math/MathUtility.h"

#include "engine/math/Mathf.h"

int MathUtility::ToNearest(int number, int precision) {
    if (precision == 0) return number;
    const float r = static_cast<float>(number) / static_cast<float>(precision);
    // Near the limits of int the rounded multiple can lie just beyond them.
    return SaturatingMultiply(Mathf::RoundToInt(r), precision);
}
