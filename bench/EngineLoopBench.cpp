// bench/EngineLoopBench.cpp — the loop's own cost: one frame with 2,000 updating components
// and 500 routines waiting on frames, per component update and per routine resume.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"

#include <benchmark/benchmark.h>

namespace {

// Times Engine::Frame on a headless backend with many objects whose own work is tiny, so that the
// loop's cost dominates. Each benchmark starts the engine, has Populate fill the scene, times
// frames alone and shuts the engine down again, so the next one can initialize it anew.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

struct Waiter : Component {
    int resumes = 0;
    // Never finishes: it suspends until the next frame, counts the resume and suspends again, so
    // each timed frame resumes it once.
    Routine Wait() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
};

void Populate(int components, int routines) {
    for (int i = 0; i < components; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < routines; ++i) {
        auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Wait());
    }
    // Run before the timed loop, so that first-frame work stays out of the figures.
    Engine::Frame();  // starts everything
}

void BM_FrameWithUpdates(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Populate(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) Engine::Frame();
    // Rate plus invert gives elapsed time divided by the count, in seconds: 2,000 updates in a 100
    // µs frame come to 50e-9, shown as 50n.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Populate(0, static_cast<int>(state.range(0)));
    for (auto _ : state) Engine::Frame();
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}
BENCHMARK(BM_FrameWithRoutines)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_FrameMixed(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Populate(2000, 500);
    for (auto _ : state) Engine::Frame();
    Engine::Shutdown();
}
BENCHMARK(BM_FrameMixed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
