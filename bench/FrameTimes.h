// bench/FrameTimes.h — what the frame benchmarks share: the frame times' median and 99th
// percentile as counters, and the bare clear-and-swap loop in the bench window that each
// frame benchmark is read beside.
#pragma once

#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

// Milliseconds of processor time the whole process has used, every thread together (software
// GL shades on worker threads, so this is the frame's work however busy the machine is).
inline double ProcessCpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// Times `frame` once per iteration of the benchmark and reports the times, with the processor
// time of all threads per frame as "cpu_all_threads_ms".
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> ms;
    ms.reserve(4096);
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cpu_all_threads_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(std::max<size_t>(ms.size(), 1));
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
