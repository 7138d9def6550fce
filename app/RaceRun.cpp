// app/RaceRun.cpp — the recorder is fed after the frame's scripts, before drawing; the simulated
// clock moves on once a loop is complete, before the next start screen reads it.
#include "app/RaceRun.h"

#include "engine/app/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Prints each race the bot finishes and ends the run. The recorder calls back with a record, which
// is printed and then moves the simulated clock on; Watch, run before each render, updates the
// recorder and quits once enough records exist or a loop takes too long. The callback and the
// frame system hold `this`, so the object must stay in place once built.
RaceRun::RaceRun(int races, bool json, double hoursPerRace) : races(races), json(json), hoursPerRace(hoursPerRace) {
    recorder.OnRecord = [this](const RaceRecord& record) {
        std::puts((this->json ? record.ToJson() : record.ToText()).c_str());
        std::fflush(stdout);
        AfterRace();
    };
}

DateTime RaceRun::SimulatedStart() {
    const DateTime today = Clock::Now().Date().AddHours(SimulatedStartHour);
    const std::optional<DateTime> stored = DateTime::ParseTicks(Preferences::GetString(SimulatedClockKey), DateTimeKind::Local);
    // The later time wins: a clock stored three days ahead is taken up again, while one from
    // yesterday gives way to today at 10:00.
    return DateTime(std::max(today, stored.value_or(today)).Ticks(), DateTimeKind::Local);
}

void RaceRun::Install() {
    Engine::AddSystem(LoopPhase::BeforeRender, [this] { Watch(); });
    if (hoursPerRace <= 0) return;
    const DateTime start = SimulatedStart();
    Clock::SetNow(start);
    recorder.SetClockStart(start);
}

void RaceRun::AfterRace() {
    if (hoursPerRace <= 0) return;
    Clock::Advance(TimeSpan::FromHours(hoursPerRace));
    Preferences::SetString(SimulatedClockKey, std::to_string(Clock::Now().Ticks()));
}

void RaceRun::Watch() {
    // Keeps a further frame after Quit from quitting or logging the stall a second time.
    if (isStopping) return;
    recorder.Update();
    if (IsComplete()) {
        isStopping = true;
        Application::Quit();
    } else if (recorder.SecondsInLoop() > StallSeconds) {
        isStopping = true;
        Log::Error("splashdown: race {} of {} did not complete within {} game seconds", recorder.Records().size() + 1,
                   races, StallSeconds);
        Application::Quit();
    }
}
