// Test helpers for the math module: readable printing of math types and near-comparisons.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the types they print. Six decimals let a miss near the 1e-5 tolerance show in the
// output.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << fmt::format("{:.6f}", v); }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << fmt::format("{:.6f}", v); }
inline void PrintTo(const Vector4& v, std::ostream* os) { *os << fmt::format("{:.6f}", v); }
inline void PrintTo(const Quaternion& q, std::ostream* os) { *os << fmt::format("{:.6f}", q); }
inline void PrintTo(const Color& c, std::ostream* os) { *os << fmt::format("{:.6f}", c); }

template <class V>
testing::AssertionResult Near(const V& actual, const V& expected, float tolerance = 1e-5f) {
    // Measures the length of the whole difference, not each axis: 8e-6 off on all three axes is
    // about 1.4e-5 and fails the default tolerance.
    const float distance = (actual - expected).Magnitude();
    // A NaN distance fails this comparison and so counts as a mismatch.
    if (distance <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{:.6f}", actual) << " is " << distance << " away from "
                                       << fmt::format("{:.6f}", expected);
}

// The same rotation (q and -q alike) to within tolerance degrees.
inline testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float toleranceDegrees = 1e-3f) {
    // Measured as an angle because q and -q differ in their components although they turn alike.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{:.6f}", actual) << " is " << angle << " degrees from "
                                       << fmt::format("{:.6f}", expected);
}
