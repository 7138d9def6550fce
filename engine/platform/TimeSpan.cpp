// engine/platform/TimeSpan.cpp — conversions of fractional amounts into ticks.
#include "engine/platform/TimeSpan.h"

#include <cmath>

namespace {

// The amount is scaled to ticks in double and rounded once, halves away from zero: 0.00016 ms is
// 1.6 ticks and becomes 2. The product must be finite and fit 64 bits, or llround's result is
// unspecified.
TimeSpan FromUnits(double amount, std::int64_t ticksPerUnit) {
    return TimeSpan(std::llround(amount * static_cast<double>(ticksPerUnit)));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }
