// bench/PreferencesBench.cpp — the preferences store: durable writes (each synced to disk before the
// call returns) and reads from a warm store. SPLASHDOWN_BENCH_DIR picks the disk to measure on
// (default: the system's temporary folder).
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

std::filesystem::path BenchFolder(const TempFolder& temp) {
    const char* chosen = std::getenv("SPLASHDOWN_BENCH_DIR");
    return chosen != nullptr ? std::filesystem::path(chosen) / "splashdown-bench-prefs" : temp.Path();
}

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Writes per second over the whole run, and the median and 99th percentile of single calls.
void DurableSetInt(benchmark::State& state) {
    TempFolder temp;
    if (!Preferences::Open(BenchFolder(temp))) {
        state.SkipWithError("the store did not open");
        return;
    }
    std::vector<double> calls;
    calls.reserve(100'000);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Preferences::SetInt("PointCount", ++value);
        calls.push_back(Microseconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(calls.begin(), calls.end());
    state.counters["median_us"] = calls[calls.size() / 2];
    state.counters["p99_us"] = calls[calls.size() * 99 / 100];
    state.SetItemsProcessed(state.iterations());
    Preferences::Close();
}
BENCHMARK(DurableSetInt)->UseRealTime()->MinTime(2.0);

void WarmGetInt(benchmark::State& state) {
    TempFolder temp;
    Preferences::Open(BenchFolder(temp));
    Preferences::SetInt("PointCount", 120);
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("PointCount", 0));
    Preferences::Close();
}
BENCHMARK(WarmGetInt);

void WarmGetString(benchmark::State& state) {
    TempFolder temp;
    Preferences::Open(BenchFolder(temp));
    Preferences::SetString("CurrentTasks", "3:7/5:2/9:30");
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetString("CurrentTasks"));
    Preferences::Close();
}
BENCHMARK(WarmGetString);

}  // namespace

BENCHMARK_MAIN();
