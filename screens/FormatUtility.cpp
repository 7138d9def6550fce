// screens/FormatUtility.cpp — ordinal suffixes and zero-padded clock texts.
#include "screens/FormatUtility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

// Builds ordinals and clock texts from plain numbers. A tens digit of 1 forces "th", so 112 gives
// "112th" while 22 gives "22nd". Zero and negative numbers also end in "th", as their last digit
// never equals 1, 2 or 3.
std::string FormatUtility::Ordinal(int number, bool returnOnlySuffix) {
    const int tens = static_cast<int>(std::floor(number / 10.0)) % 10;
    const int last = number % 10;  // keeps the sign of number
    const char* suffix = "th";
    if (tens != 1) {
        if (last == 1) suffix = "st";
        else if (last == 2) suffix = "nd";
        else if (last == 3) suffix = "rd";
    }
    return returnOnlySuffix ? std::string(suffix) : fmt::format("{}{}", number, suffix);
}

std::string FormatUtility::DoubleDigitTime(int hours, int minutes, int seconds) {
    // Negative parts become "00", and nothing carries over: 125 minutes stay "125".
    auto pair = [](int value) {
        value = std::max(value, 0);
        return fmt::format("{}{}", value <= 9 ? "0" : "", value);
    };
    return fmt::format("{}:{}:{}", pair(hours), pair(minutes), pair(seconds));
}
