// bench/BenchWindow.h — the portrait window the frame benchmarks draw into, at the game's
// default size, with the frame rate uncapped and the engine started on it: on the real clock,
// or on a steady one for benchmarks that play the game itself.
#pragma once

#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "support/SteadyWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

constexpr int BenchWindowWidth = 540;
constexpr int BenchWindowHeight = 960;

// The window alone; null, with the benchmark marked skipped, when none opens (no display).
inline std::unique_ptr<SdlBackend> OpenWindow(benchmark::State& state) {
    SdlWindowConfig config;
    config.width = BenchWindowWidth;
    config.height = BenchWindowHeight;
    config.vsync = false;
    auto backend = std::make_unique<SdlBackend>(config);
    if (!backend->IsOpen()) {
        state.SkipWithError(("no window (run under xvfb-run -a): " + backend->Error()).c_str());
        return nullptr;
    }
    Application::SetTargetFrameRate(-1);
    return backend;
}

inline std::unique_ptr<SdlBackend> OpenBenchWindow(benchmark::State& state) {
    auto backend = OpenWindow(state);
    if (backend) Engine::Initialize(*backend);
    return backend;
}

// The bench window on a simulated clock, for benchmarks that play the game itself: each frame
// is 1/60 s of game time, so it does one 60 Hz frame's work and the game plays the same in
// every run.
struct SteadyBenchWindow {
    std::unique_ptr<SdlBackend> window;
    std::unique_ptr<SteadyWindow> clock;
};

inline SteadyBenchWindow OpenSteadyBenchWindow(benchmark::State& state) {
    SteadyBenchWindow opened{OpenWindow(state), nullptr};
    if (!opened.window) return opened;
    opened.clock = std::make_unique<SteadyWindow>(*opened.window);
    Engine::Initialize(*opened.clock);
    return opened;
}
