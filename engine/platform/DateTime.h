// engine/platform/DateTime.h — a date and time of day as 100-nanosecond ticks since 0001-01-01 00:00
// in the proleptic Gregorian calendar, with a kind telling whether it is local, UTC or unspecified.
#pragma once

#include "engine/platform/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    // 9999-12-31 23:59:59.9999999, the last representable tick.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    // Tick 0: 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // Ticks outside 0 ... MaxTicks are clamped into that range.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks), kind(kind) {}
    // A calendar date and time of day; month 1-12, day 1-31, hour 0-23, minute and second 0-59.
    // An impossible date (February 30th, month 13) logs an error and gives tick 0.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // Decimal tick text, as the game stores dates ("638400000000000000"); nothing when the text
    // is not a whole decimal integer or lies outside 0 ... MaxTicks.
    static std::optional<DateTime> ParseTicks(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);
    // The text ToString writes ("2024-03-09 17:05:42"); nothing when the text has another form or
    // names an impossible date or time of day.
    static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);

    // The 64-bit binary form: the tick count in the low 62 bits, the kind in the top two.
    std::int64_t ToBinary() const;
    // Nothing when the ticks are out of range or the kind bits are not a known kind.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }

    int Year() const;
    int Month() const;
    int Day() const;  // day of the month, 1-31
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    // Midnight at the start of this date, same kind.
    DateTime Date() const;
    // Midnight at the start of the following day, same kind.
    DateTime NextMidnight() const;

    // Results are clamped into MinValue ... MaxValue; the kind is kept.
    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }

    // Dates compare by their ticks alone; the kind does not take part.
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    // "2024-03-09 17:05:42", for logs and file names.
    std::string ToString() const;

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};
