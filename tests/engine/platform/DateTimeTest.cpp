/*
 * Checks dates held as counts of 100-nanosecond ticks from the start of year 1, and the clock that
 * hands them out. Values are taken from calendar parts to ticks, to a packed 64-bit form and to
 * text, and back again, with malformed input answered by an empty optional or by tick zero. The
 * clock can be fixed to a chosen moment, and that state is shared by the process, so a test that
 * fixes it has to release it, through StoreAndClockReset or UseSystemTime.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

#include "engine/core/Log.h"
#include "support/StoreAndClockReset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// A calendar date beside its tick count, at ten million ticks a second. For 1970, 719,162 whole
// days have passed since 1 January of year 1, and 719,162 times 864,000,000,000 ticks a day is
// 621,355,968,000,000,000.
struct KnownDate {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
};

TEST(DateTime, KnownDatesHaveTheirTickCountsBothWays) {
    const KnownDate dates[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000},  // the day after 1900's missing leap day
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2024, 2, 29, 12, 34, 56, 638'448'068'960'000'000},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const KnownDate& d : dates) {
        const DateTime fromParts(d.year, d.month, d.day, d.hour, d.minute, d.second);
        EXPECT_EQ(fromParts.Ticks(), d.ticks) << d.year << "-" << d.month << "-" << d.day;
        const DateTime fromTicks(d.ticks);
        EXPECT_EQ(fromTicks.Year(), d.year);
        EXPECT_EQ(fromTicks.Month(), d.month);
        EXPECT_EQ(fromTicks.Day(), d.day);
        EXPECT_EQ(fromTicks.Hour(), d.hour);
        EXPECT_EQ(fromTicks.Minute(), d.minute);
        EXPECT_EQ(fromTicks.Second(), d.second);
    }
}

TEST(DateTime, ImpossibleDatesLogAnErrorAndGiveTickZero) {
    // Years and months start at 1. 1900 divides by 100 but not by 400, so it has no 29 February,
    // while 2000 does.
    const int impossible[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 1, 1}, {2024, 1, 0}};
    for (const auto& d : impossible) {
        // A new capture for each date makes the count of one apply to that date alone.
        LogCapture log;
        EXPECT_EQ(DateTime(d[0], d[1], d[2]).Ticks(), 0) << d[0] << "-" << d[1] << "-" << d[2];
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    LogCapture log;
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0).Ticks(), 0);
    EXPECT_EQ(DateTime(2000, 2, 29).Day(), 29);  // 2000 is a leap year
}

TEST(DateTime, ArithmeticCrossesDaysMonthsAndYears) {
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 30, 0) + TimeSpan::FromHours(1), DateTime(2024, 2, 29, 0, 30, 0));
    EXPECT_EQ(DateTime(2023, 12, 31, 12, 0, 0).AddDays(1), DateTime(2024, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1) - TimeSpan(24, 0, 0), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 1).AddSeconds(-1), DateTime(2024, 2, 29, 23, 59, 59));

    const TimeSpan between = DateTime(2024, 3, 10, 6, 0, 0) - DateTime(2024, 3, 9, 17, 30, 0);
    EXPECT_DOUBLE_EQ(between.TotalHours(), 12.5);
    EXPECT_LT(DateTime(2024, 3, 9), DateTime(2024, 3, 10));
    // Kind does not take part in comparisons.
    EXPECT_EQ(DateTime(100, DateTimeKind::Local), DateTime(100, DateTimeKind::Utc));
    // Results stay inside the calendar.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // Ten million days is over 27,000 years, far before year 1, so the result stops at the minimum
    // instead of going negative.
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-1e7), DateTime::MinValue());
}

TEST(DateTime, NextMidnightIsTheStartOfTheFollowingDay) {
    StoreAndClockReset reset;
    EXPECT_EQ(DateTime(2024, 12, 31, 17, 5, 42).NextMidnight(), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 59, 59).NextMidnight(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 9).NextMidnight(), DateTime(2024, 3, 10));  // at midnight: the next one
    EXPECT_EQ(DateTime(2024, 3, 9, 17, 5, 42, DateTimeKind::Local).NextMidnight().Kind(), DateTimeKind::Local);

    Clock::SetNowForTesting(DateTime(2024, 3, 9, 22, 15, 30, DateTimeKind::Local));
    // From 22:15:30 to midnight is 1 hour, 44 minutes and 30 seconds.
    const TimeSpan left = Clock::NextMidnight() - Clock::Now();
    EXPECT_EQ(left.Hours(), 1);
    EXPECT_EQ(left.Minutes(), 44);
    EXPECT_EQ(left.Seconds(), 30);
}

TEST(DateTime, BinaryFormPacksTicksAndKindAndRoundTrips) {
    const std::int64_t y2000 = 630'822'816'000'000'000;
    EXPECT_EQ(DateTime(y2000, DateTimeKind::Unspecified).ToBinary(), y2000);
    // The kind sits in the top two bits, above the ticks. Utc is 1 there and adds 2^62:
    // 4,611,686,018,427,387,904 + 630,822,816,000,000,000 gives this number.
    EXPECT_EQ(DateTime(y2000, DateTimeKind::Utc).ToBinary(), 5'242'508'834'427'387'904);
    // Local is 2 in the top two bits, which sets the sign bit, so the packed value is the tick
    // count minus 2^63 and comes out negative.
    EXPECT_EQ(DateTime(y2000, DateTimeKind::Local).ToBinary(), -8'592'549'220'854'775'807 - 1);

    for (const DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // MaxTicks is about 3.16e18 and 2^62 about 4.61e18, so even the largest tick count leaves
        // the two kind bits alone.
        for (const std::int64_t ticks : {std::int64_t{0}, std::int64_t{638'456'007'421'234'567}, DateTime::MaxTicks}) {
            const DateTime original(ticks, kind);
            const auto back = DateTime::FromBinary(original.ToBinary());
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->Ticks(), original.Ticks());
            EXPECT_EQ(back->Kind(), kind);
        }
    }
    EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>(3ull << 62)).has_value());  // no such kind
    // The kind bits are still 0 here, so it is the tick count, one past the end of year 9999, that
    // is refused.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1).has_value());
}

TEST(DateTime, ParseTicksAcceptsOnlyWholeDecimalTickCounts) {
    EXPECT_EQ(DateTime::ParseTicks("0")->Ticks(), 0);
    EXPECT_EQ(DateTime::ParseTicks("638456007420000000")->Ticks(), 638'456'007'420'000'000);
    EXPECT_EQ(DateTime::ParseTicks("3155378975999999999")->Ticks(), DateTime::MaxTicks);
    // Signs, spaces, exponents and trailing letters are refused. The 22-digit number does not fit
    // in 64 bits, and the last one fits but is one tick past MaxTicks.
    for (const char* bad : {"", "abc", "12x", " 12", "12 ", "-1", "+5", "3155378975999999999999", "1e9", "3155378976000000000"}) {
        EXPECT_FALSE(DateTime::ParseTicks(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(DateTime, ParseReadsBackWhatToStringWrites) {
    for (const DateTime& date : {DateTime(2024, 3, 9, 17, 5, 42), DateTime(1, 1, 1), DateTime(2024, 2, 29, 23, 59, 59),
                                 DateTime(9999, 12, 31, 23, 59, 59)}) {
        // The text carries no kind, so the caller supplies it and the parsed date takes it on.
        const auto back = DateTime::Parse(date.ToString(), DateTimeKind::Local);
        ASSERT_TRUE(back.has_value()) << date.ToString();
        EXPECT_EQ(*back, date);
        EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    }
    // The layout is fixed, with two-digit months and a space before the time. Well-formed text
    // still fails when it names no real moment, such as 29 February 2023, hour 24 or year 0.
    for (const char* bad : {"", "2024-03-09", "2024-03-09 17:05", "2024-03-09 17:05:42 ", "2024-3-09 17:05:42",
                            "2024/03/09 17:05:42", "2023-02-29 10:00:00", "2024-03-09 24:00:00", "0000-01-01 00:00:00",
                            "2024-03-09T17:05:42", "638456007420000000"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(TimeSpan, ComponentsAndTotals) {
    const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan(2, 3, 4) + TimeSpan::FromMilliseconds(5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1.5).TotalMinutes(), 90);
    // 0.00000015 seconds is 1.5 ticks, which rounds up to 2; cutting off the fraction would give
    // 1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 2);  // rounded to the nearest tick
    // The parts of a negative span carry its sign: minus 1:30:00 has -30 minutes, not 30.
    EXPECT_EQ((-TimeSpan(1, 30, 0)).Minutes(), -30);
    EXPECT_LT(TimeSpan::FromMinutes(59), TimeSpan::FromHours(1));
}

// Seconds between the clock's "now" and the C library's, read in a time zone given in POSIX form.
double SecondsSinceEpochIn(const char* zone) {
    // The C library reads TZ again at tzset, which lets one process try several zones in turn.
    setenv("TZ", zone, 1);
    tzset();
    // Now holds local wall time, so its distance from 1970 exceeds the UTC count from time() by
    // exactly the zone's offset.
    return (Clock::Now() - DateTime(1970, 1, 1)).TotalSeconds() - static_cast<double>(std::time(nullptr));
}

TEST(Clock, NowIsTheLocalTimeUnlessFixed) {
    EXPECT_NEAR(SecondsSinceEpochIn("UTC0"), 0, 5);
    // POSIX zones count hours west of Greenwich as positive, so JST-9 is nine hours ahead of UTC
    // and EST5 five behind. The five seconds of leeway cover the gap between the two clock
    // readings.
    EXPECT_NEAR(SecondsSinceEpochIn("JST-9"), 9 * 3600, 5);
    EXPECT_NEAR(SecondsSinceEpochIn("EST5"), -5 * 3600, 5);
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);

    const DateTime fixed(2024, 3, 9, 17, 5, 42, DateTimeKind::Local);
    Clock::SetNowForTesting(fixed);
    EXPECT_EQ(Clock::Now(), fixed);
    Clock::UseSystemTime();
    EXPECT_NEAR(SecondsSinceEpochIn("UTC0"), 0, 5);
}

}  // namespace
