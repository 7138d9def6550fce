// Rounding to a step (prices) and the odd test.
#include "engine/math/MathUtility.h"

#include <gtest/gtest.h>

// Checks step rounding, where a value halfway between two multiples takes the even one: 125 / 10
// is 12.5, giving 12 steps and 120.
TEST(MathUtilityTest, ToNearestRoundsHalvesToEvenAndIsOddReadsTheLowBit) {
    EXPECT_EQ(MathUtility::ToNearest(125, 10), 120);
    EXPECT_EQ(MathUtility::ToNearest(135, 10), 140);
    EXPECT_EQ(MathUtility::ToNearest(127, 5), 125);
    EXPECT_EQ(MathUtility::ToNearest(563, 5), 565);
    EXPECT_EQ(MathUtility::ToNearest(42, 0), 42);
    EXPECT_TRUE(MathUtility::IsOdd(-3));
    EXPECT_FALSE(MathUtility::IsOdd(4));
}
