// bench/BenchWindow.h — the portrait window the frame benchmarks draw into, at the game's
// default size, with the frame rate uncapped and the engine started on it.
#pragma once

#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"

#include <benchmark/benchmark.h>

#include <memory>

constexpr int BenchWindowWidth = 540;
constexpr int BenchWindowHeight = 960;

// Null, with the benchmark marked skipped, when no window opens (no display).
inline std::unique_ptr<SdlBackend> OpenBenchWindow(benchmark::State& state) {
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
    Engine::Initialize(*backend);
    return backend;
}
