// app/RaceRun.h — `--races N`: the bot plays N complete loops while a recorder watches, one
// report line per race on standard output; the run quits when all are done, or when a loop
// stalls.
#pragma once

#include "scenes/wiring/RaceRecorder.h"

class RaceRun {
public:
    // A loop that has not completed after this many game seconds has stalled.
    static constexpr double StallSeconds = 600;

    RaceRun(int races, bool json);
    // Adds the watch to the engine's frame; call after Engine::Initialize.
    void Install();
    // Every race of the run completed.
    bool IsComplete() const { return static_cast<int>(recorder.Records().size()) >= races; }

private:
    void Watch();

    RaceRecorder recorder;
    int races;
    bool json;
    bool isStopping = false;
};
