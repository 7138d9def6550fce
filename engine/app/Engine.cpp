// engine/app/Engine.cpp — the frame, phase by phase.
#include "engine/app/Engine.h"

#ifdef __EMSCRIPTEN__
#include "engine/app/BrowserLoop.h"
#endif

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Drives the game loop over one shared state: the backend, the systems of each phase, the ordered
// render passes and the last timings. Initialize must come before Frame, which needs a backend.
// Frame runs input, fixed steps, updates and drawing in a set order, with the registered systems
// called in between. Drawing goes through the backend, whose Present may call back into
// RunRenderPasses, as the SDL one does. Shutdown drops the registrations, so a later run has to
// add its own.
struct RenderPass {
    int order;
    std::function<void(int, int)> draw;
    double lastMicros = 0;
};

struct EngineState {
    Backend* backend = nullptr;
    // Indexed by the LoopPhase value, so the size must match its three enumerators.
    std::vector<std::function<void()>> systems[3];
    std::vector<RenderPass> renderPasses;  // sorted by order
    FrameTimings timings;
    uint64_t runNumber = 0;
};

EngineState& E() {
    static EngineState state;
    return state;
}

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

void RunSystems(LoopPhase phase) {
    // A system must not add another to its own phase from here: growing the vector would
    // invalidate this loop.
    for (auto& system : E().systems[static_cast<int>(phase)]) system();
}

}  // namespace

void Engine::Initialize(Backend& backend, const EngineConfig& config) {
    // Shutdown leaves this count alone, so RunLocal values see a new number and go back to their
    // initial value.
    ++E().runNumber;
    E().backend = &backend;
    backend.Attach();
    Time::SetFixedDeltaTime(config.fixedStep);
    Time::SetMaximumDeltaTime(config.maximumDeltaTime);
}

bool Engine::Frame() {
    EngineState& e = E();
    FrameTimings& t = e.timings;
    // The phases are timed for those who watch the frames (the overlay, the render scale); a run
    // nobody watches skips the clock, which is slow to read on some machines.
    const bool isTimed = Application::IsPresenting();
    // Untimed frames get equal default time points, so the durations below come out as 0.
    const auto now = [isTimed] { return isTimed ? Clock::now() : Clock::time_point(); };
    const Clock::time_point start = now();

    // Without vertical sync the SDL backend may wait in here, and that wait counts towards the
    // input time.
    TimeControl::BeginFrame(e.backend->NextFrameSeconds());
    InputFeed::BeginFrame();
    e.backend->PumpEvents();
    RunSystems(LoopPhase::FrameStart);
    const Clock::time_point afterInput = now();

    World::RunPendingStarts();
    t.fixedSteps = TimeControl::TakeFixedSteps();
    for (int i = 0; i < t.fixedSteps; ++i) {
        TimeControl::BeginFixedStep();
        // Repeated in each step, so that starts left pending by one step run before the next
        // FixedUpdate.
        World::RunPendingStarts();
        World::RunFixedUpdate();
        RunSystems(LoopPhase::PhysicsStep);
        TimeControl::EndFixedStep();
    }
    const Clock::time_point afterFixed = now();

    World::RunPendingStarts();
    World::RunUpdate();
    RoutineScheduler::RunFrameWaits();
    const Clock::time_point afterUpdate = now();
    World::RunLateUpdate();
    RunSystems(LoopPhase::BeforeRender);
    const Clock::time_point afterLate = now();

    e.backend->Present();
    const Clock::time_point afterRender = now();

    RoutineScheduler::RunEndOfFrame();
    World::EndFrame();
    SceneManager::ProcessLoads();
    World::EndFrame();  // what the loaded scenes destroyed in Awake goes before their first frame

    const Clock::time_point end = now();
    t.input = Micros(start, afterInput);
    t.fixed = Micros(afterInput, afterFixed);
    t.update = Micros(afterFixed, afterUpdate);
    t.late = Micros(afterUpdate, afterLate);
    t.render = Micros(afterLate, afterRender);
    // Also covers end-of-frame routines, destruction and scene loads, so it can exceed the sum of
    // the phases.
    t.total = Micros(start, end);

    // Checked last, so a quit requested during the frame still lets that frame finish.
    if (Application::IsQuitting()) {
        World::SendApplicationQuit();
        return false;
    }
    return true;
}

void Engine::Run(int frames) {
#ifdef __EMSCRIPTEN__
    BrowserLoop::Run(frames);
#else
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if (!Frame()) break;
    }
#endif
}

void Engine::Shutdown() {
    SceneManager::Reset();
    // The next run starts from the settings a fresh process has.
    Physics2D::Reset();
    RenderSettings::Reset();
    for (auto& list : E().systems) list.clear();
    E().renderPasses.clear();
    E().backend = nullptr;
}

void Engine::AddSystem(LoopPhase phase, std::function<void()> system) {
    E().systems[static_cast<int>(phase)].push_back(std::move(system));
}

void Engine::AddRenderPass(int order, std::function<void(int, int)> pass) {
    auto& passes = E().renderPasses;
    // upper_bound lands after equal orders, so ties draw in the order added: a second 900 among
    // 100, 900, 1000 goes just before 1000.
    auto it = std::upper_bound(passes.begin(), passes.end(), order,
                               [](int o, const RenderPass& p) { return o < p.order; });
    passes.insert(it, RenderPass{order, std::move(pass), 0});
}

void Engine::RunRenderPasses(int drawableWidth, int drawableHeight) {
    for (auto& pass : E().renderPasses) {
        const Clock::time_point start = Clock::now();
        pass.draw(drawableWidth, drawableHeight);
        pass.lastMicros = Micros(start, Clock::now());
    }
}

// Passes sharing an order are summed: 300 and 200 microseconds give 500.
double Engine::LastRenderPassMicros(int order) {
    double micros = 0;
    for (const auto& pass : E().renderPasses) {
        if (pass.order == order) micros += pass.lastMicros;
    }
    return micros;
}

bool Engine::HasRenderPasses() { return !E().renderPasses.empty(); }

const FrameTimings& Engine::LastFrameTimings() { return E().timings; }
Backend* Engine::CurrentBackend() { return E().backend; }
uint64_t Engine::RunNumber() { return E().runNumber; }
