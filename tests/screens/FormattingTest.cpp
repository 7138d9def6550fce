// Ordinals and clock texts.
#include "screens/FormatUtility.h"

#include <gtest/gtest.h>

// The two tests call FormatUtility with plain numbers and compare the exact text, chiefly for
// inputs where the simple rule fails.
TEST(FormatUtilityTest, Ordinals) {
    // 11, 12, 13 and 111 take "th" despite their last digit, while 21 and 102 follow it.
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"},  {4, "4th"},   {11, "11th"},
                                                 {12, "12th"}, {13, "13th"}, {21, "21st"}, {111, "111th"}, {0, "0th"},
                                                 {102, "102nd"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(FormatUtility::Ordinal(number, false), text) << number;
    EXPECT_EQ(FormatUtility::Ordinal(22, true), "nd");
}

TEST(FormatUtilityTest, DoubleDigitTime) {
    EXPECT_EQ(FormatUtility::DoubleDigitTime(5, 3, 9), "05:03:09");
    EXPECT_EQ(FormatUtility::DoubleDigitTime(12, 0, 45), "12:00:45");
    // Negative parts count as zero; hours past 99 keep all their digits.
    EXPECT_EQ(FormatUtility::DoubleDigitTime(-1, 10, -30), "00:10:00");
    EXPECT_EQ(FormatUtility::DoubleDigitTime(100, 59, 59), "100:59:59");
}
