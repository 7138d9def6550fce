// engine/platform/Clock.cpp — local time from the system clock and the C library's time-zone rules,
// or a held time that only moves when told to.
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace {

std::optional<DateTime>& FixedNow() {
    static std::optional<DateTime> fixed;
    return fixed;
}

DateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - system_clock::from_time_t(seconds);
    const auto subSecondTicks = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceSecond).count();
    const DateTime wholeSecond(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               // A leap second (60) reads as the last ordinary second of its minute.
                               local.tm_sec > 59 ? 59 : local.tm_sec, DateTimeKind::Local);
    return wholeSecond.Add(TimeSpan(subSecondTicks < 0 ? 0 : subSecondTicks));
}

}  // namespace

DateTime Clock::Now() { return FixedNow() ? *FixedNow() : SystemNow(); }

void Clock::SetNow(DateTime now) { FixedNow() = now; }

bool Clock::Advance(TimeSpan span) {
    if (!FixedNow()) return false;
    if (span > TimeSpan()) FixedNow() = FixedNow()->Add(span);
    return true;
}

bool Clock::IsHeld() { return FixedNow().has_value(); }

void Clock::UseSystemTime() { FixedNow().reset(); }
