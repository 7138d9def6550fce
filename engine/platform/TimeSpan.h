// engine/platform/TimeSpan.h — a signed length of time in 100-nanosecond ticks, the unit of DateTime.
#pragma once

#include <compare>
#include <cstdint>

// Holds a length of time as one signed 64-bit tick count, from which every component, total and
// comparison is computed. The per-unit constants serve both directions: constructors multiply by
// them, accessors divide by them. Component accessors cut the span into whole parts, while the
// Total accessors express all of it in one unit.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is not silently taken as a span of ticks.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    // The 64-bit constants widen each product; one hour is already 36'000'000'000 ticks, too many
    // for a 32-bit int. Parts are summed without range checks, so (0, 90, 0) equals (1, 30, 0).
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // Fractional amounts are rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks; }

    // Whole components, each with the sign of the span: 1 day 2 h 3 min 4 s gives 1, 2, 3, 4.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    // Division drops the smaller units and the remainder drops whole days: 26 hours gives 2 here
    // and 1 from Days(). Both truncate toward zero, so -90 minutes gives -1 hour and -30 minutes.
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The whole span in one unit, with the fraction.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    // Converting before dividing keeps the fraction: 90 minutes gives 1.5.
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    // Plain signed 64-bit arithmetic: the result must stay within range.
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { ticks += other.ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { ticks -= other.ticks; return *this; }
    // Compares tick counts and also supplies ==, so 60 minutes equals 1 hour.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};
