// engine/platform/DateTime.cpp — calendar arithmetic on tick counts (civil-date algorithms after
// H. Hinnant, counted from 0000-03-01 so that leap days fall at the end of each year).
#include "engine/platform/DateTime.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>

namespace {

// Converts tick counts to and from calendar fields, text and a packed 64-bit form. Calendar input
// passes IsValid before DaysFromCivil turns it into a day number that is scaled to ticks; reading
// a date back divides ticks by the day length and lets CivilFromDays rebuild year, month and day.
// Both conversions count in 400-year eras of years that start in March, so they must shift by the
// same 306 days to stay inverses.
constexpr std::int64_t DaysPer400Years = 146'097;
// 0001-01-01 lies 306 days after 0000-03-01 (March to December of year 0).
constexpr std::int64_t DaysFromMarchOfYear0 = 306;
constexpr int KindShift = 62;
// Covers the low 62 bits. MaxTicks, about 3.16e18, is below 2^62, about 4.61e18, so a tick count
// in range never reaches the kind bits.
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << KindShift) - 1;

struct CivilDate {
    int year;
    int month;
    int day;
};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 0001-01-01 of a valid date of years 1 to 9999.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February belong to the March-based year before: 2024-02-29 has y = 2023 and is
    // day 365 of it, counted from 0.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months are renumbered March = 0 to February = 11, and (153 * m + 2) / 5 gives the days
    // before month m: 0, 31, 61, 92 and so on. For 0001-01-01 m is 10, giving 306, which the final
    // subtraction turns into day 0.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DaysPer400Years + dayOfEra - DaysFromMarchOfYear0;
}

CivilDate CivilFromDays(std::int64_t daysSinceYear1) {
    const std::int64_t z = daysSinceYear1 + DaysFromMarchOfYear0;
    const std::int64_t era = z / DaysPer400Years;
    const std::int64_t dayOfEra = z - era * DaysPer400Years;
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years. On the
    // era's last day, 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it
    // would give year 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverse of the month formula in DaysFromCivil: day 306 gives 1532 / 153 = 10, which is
    // January, and then day 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

CivilDate CivilFromTicks(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay); }

// The month must be tested before DaysInMonth, which uses it as an array index.
bool IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind(kind) {
    if (!IsValid(year, month, day, hour, minute, second)) {
        Log::Error("DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a valid date and time", year, month,
                   day, hour, minute, second);
        return;
    }
    ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks();
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text, DateTimeKind kind) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The check on last refuses trailing characters such as "12x". The range is tested here
    // because the constructor would clamp a bad value instead of refusing it.
    if (text.empty() || error != std::errc() || last != end || value < 0 || value > MaxTicks) return std::nullopt;
    return DateTime(value, kind);
}

namespace {

// A field of exactly `digits` decimal digits at `at`, followed by `separator` unless it is the
// last field ('\0').
std::optional<int> Field(std::string_view text, std::size_t at, std::size_t digits, char separator) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    const std::size_t next = at + digits;
    // For the last field the text must end here, so "2024-03-09 17:05:42.5" is refused.
    if (separator == '\0' ? next != text.size() : next >= text.size() || text[next] != separator) return std::nullopt;
    return value;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
    // Each offset is the previous one plus its digits and one separator, 19 characters in all.
    // Field checks the length itself, so a short text just gives nothing.
    const auto year = Field(text, 0, 4, '-');
    const auto month = Field(text, 5, 2, '-');
    const auto day = Field(text, 8, 2, ' ');
    const auto hour = Field(text, 11, 2, ':');
    const auto minute = Field(text, 14, 2, ':');
    const auto second = Field(text, 17, 2, '\0');
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // Tested before constructing, since the constructor would log an error and return tick 0.
    if (!IsValid(*year, *month, *day, *hour, *minute, *second)) return std::nullopt;
    return DateTime(*year, *month, *day, *hour, *minute, *second, kind);
}

std::int64_t DateTime::ToBinary() const {
    // Ticks stay within 0 to MaxTicks, so the top two bits are free for the kind. Local is 2 and
    // sets the sign bit, which makes the result negative.
    const std::uint64_t packed = static_cast<std::uint64_t>(ticks) |
                                 (static_cast<std::uint64_t>(kind) << KindShift);
    return static_cast<std::int64_t>(packed);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const auto packed = static_cast<std::uint64_t>(binary);
    const auto kindBits = static_cast<int>(packed >> KindShift);
    const auto tickCount = static_cast<std::int64_t>(packed & TicksMask);
    // Two bits can also hold 3, which is no kind.
    if (kindBits > static_cast<int>(DateTimeKind::Local) || tickCount > MaxTicks) return std::nullopt;
    return DateTime(tickCount, static_cast<DateTimeKind>(kindBits));
}

int DateTime::Year() const { return CivilFromTicks(ticks).year; }
int DateTime::Month() const { return CivilFromTicks(ticks).month; }
int DateTime::Day() const { return CivilFromTicks(ticks).day; }

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }

// On 9999-12-31 Add clamps, so the result is the last tick of that day and not a midnight.
DateTime DateTime::NextMidnight() const { return Date().Add(TimeSpan(TimeSpan::TicksPerDay)); }

DateTime DateTime::Add(TimeSpan span) const {
    // Clamp before adding so that the sum cannot overflow.
    const std::int64_t room = span.Ticks() >= 0 ? MaxTicks - ticks : -ticks;
    // room is the furthest move allowed in the span's direction: from tick 10 a span of -25 is cut
    // to -10 and lands on tick 0.
    const std::int64_t step = span.Ticks() >= 0 ? std::min(span.Ticks(), room) : std::max(span.Ticks(), room);
    return DateTime(ticks + step, kind);
}

std::string DateTime::ToString() const {
    const CivilDate date = CivilFromTicks(ticks);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(), Minute(),
                       Second());
}
