// bench/BenchWindow.h — the portrait window the frame benchmarks draw into, at the game's
// default size, with the frame rate uncapped and the engine started on it: on the real clock,
// or on a steady one for benchmarks that play the game itself.
#pragma once

#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"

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

// The window on a simulated clock: every frame is 1/60 s of game time however long it takes
// to draw, so a game plays the same in every run and each frame does one 60 Hz frame's work.
class SteadyBenchWindow final : public Backend {
public:
    explicit SteadyBenchWindow(std::unique_ptr<SdlBackend> window) : window(std::move(window)) {}
    double NextFrameSeconds() override { return 1.0 / 60; }
    void PumpEvents() override { window->PumpEvents(); }
    void Present() override { window->Present(); }
    bool HasWindow() const override { return true; }

private:
    std::unique_ptr<SdlBackend> window;
};

inline std::unique_ptr<SteadyBenchWindow> OpenSteadyBenchWindow(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return nullptr;
    auto steady = std::make_unique<SteadyBenchWindow>(std::move(window));
    Engine::Initialize(*steady);
    return steady;
}
