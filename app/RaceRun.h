// app/RaceRun.h — `--races N`: the bot plays N complete loops while a recorder watches, one
// report line per race on standard output; the run quits when all are done, or when a loop
// stalls. With hours per race the game's clock is simulated: it starts at a fixed hour and moves
// on after each race, so a run lives through a player's days and weeks and replays exactly.
#pragma once

#include "engine/platform/DateTime.h"
#include "scenes/wiring/RaceRecorder.h"

#include <string_view>

class RaceRun {
public:
    // A loop that has not completed after this many game seconds has stalled.
    static constexpr double StallSeconds = 600;
    // Where the simulated clock stood after the last race of a run on this store, so that a later
    // run on the same progress goes on from there rather than back in time.
    static constexpr std::string_view SimulatedClockKey = "SimulatedClockTicks";
    // The hour of today at which a simulated clock starts on fresh progress.
    static constexpr int SimulatedStartHour = 10;

    RaceRun(int races, bool json, double hoursPerRace = 0);
    // Adds the watch to the engine's frame and starts the simulated clock; call after
    // Engine::Initialize, with the store open.
    void Install();
    // Every race of the run completed.
    bool IsComplete() const { return static_cast<int>(recorder.Records().size()) >= races; }

    // Today at the start hour, or later where the store's simulated clock stood after a run.
    static DateTime SimulatedStart();

private:
    void Watch();
    void AfterRace();

    RaceRecorder recorder;
    int races;
    bool json;
    double hoursPerRace;
    bool isStopping = false;
};
