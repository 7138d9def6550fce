// screens/FormatUtility.h — ordinals ("1st", "22nd") and clock texts ("05:03:09").
#pragma once

#include <string>

class FormatUtility {
public:
    static std::string Ordinal(int number, bool returnOnlySuffix);
    static std::string DoubleDigitTime(int hours, int minutes, int seconds);
};
