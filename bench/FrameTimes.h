// bench/FrameTimes.h — what the frame benchmarks share: the frame times' median and 99th
// percentile as counters, and the bare clear-and-swap loop in the bench window that each
// frame benchmark is read beside.
#pragma once

#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Sets "median_ms" and "p99_ms" from the frame times in milliseconds (sorts them).
inline void ReportFrameTimes(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Times `frame` once per iteration of the benchmark and reports the times.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ReportFrameTimes(state, ms);
}

// The engine's frame with nothing to draw: the window's clear and swap alone.
inline void ClearAndSwapFrames(benchmark::State& state) {
    auto backend = OpenBenchWindow(state);
    if (!backend) return;
    for (int i = 0; i < 10; ++i) Engine::Frame();
    TimeFrames(state, [] { Engine::Frame(); });
    Engine::Shutdown();
}
