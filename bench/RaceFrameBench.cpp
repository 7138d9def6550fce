// bench/RaceFrameBench.cpp — frame time of the game itself in a 540 x 960 window under whatever
// GL the machine has (software GL here): the main scene as the game builds it, the bot riding
// the first race against the field of seven, with the race camera, the race screens and every
// effect, beside a bare clear-and-swap loop at the same size. Each frame is 1/60 s of game
// time, with the world drawn at the window's size (SPLASHDOWN_RENDER_SCALE=0.7 draws it at 70 %,
// the interface at full size). Reports the median and 99th percentile frame in milliseconds, the heap allocations per
// frame once the race is under way, and the draw calls and triangles of the last frame. With
// SPLASHDOWN_TRACE_ALLOCATIONS set, prints the stack of every allocation in the timed frames; with
// SPLASHDOWN_FRAME_PNG=F.png, saves the frame after the timed ones (the same in every run).
// Needs a display (xvfb-run -a).
#include "AllocationCounter.h"

#include "BenchWindow.h"
#include "FrameTimes.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "support/BotRaces.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

void BM_ClearAndSwap(benchmark::State& state) { ClearAndSwapFrames(state); }
BENCHMARK(BM_ClearAndSwap)->Iterations(300)->Unit(benchmark::kMillisecond);

bool IsRacing() {
    return BotRaces::In(GameState::Race) && PlayerController::Instance()->IsPlayerOnTrack();
}

// The game's scenes and flow as main builds them, with the bot at the controls for one race;
// true once the player rides the slide.
bool StartRace(benchmark::State& state) {
    if (!SceneRenderer::Install() || !BotRaces::Install()) {
        state.SkipWithError("the scene renderer or the game's content did not load");
        return false;
    }
    if (!BotRaces::LoadAtLevel(1) || !BotRaces::FramesUntil(IsRacing, 60 * 20)) {
        state.SkipWithError("the bot's race did not start");
        return false;
    }
    return true;
}

void BM_RaceFrame(benchmark::State& state) {
    TempFolder folder;
    if (!Preferences::Open(folder.Path())) {
        state.SkipWithError("no preferences store");
        return;
    }
    const SteadyBenchWindow window = OpenSteadyBenchWindow(state);
    if (!window.clock || !StartRace(state)) return;
    const char* scale = std::getenv("SPLASHDOWN_RENDER_SCALE");
    SceneRenderer::SetRenderScale(scale ? static_cast<float>(std::atof(scale)) : 1.0f);
    for (int i = 0; i < 120; ++i) Engine::Frame();  // two seconds in: the field spread out, effects playing

    const bool trace = std::getenv("SPLASHDOWN_TRACE_ALLOCATIONS") != nullptr;
    long allocations = 0;
    int frames = 0, framesAllocating = 0;
    TimeFrames(state, [&] {
        const long before = AllocationCounter::count.load();
        AllocationCounter::trace = trace;
        Engine::Frame();
        AllocationCounter::trace = false;
        const long made = AllocationCounter::count.load() - before;
        allocations += made;
        framesAllocating += made > 0;
        ++frames;
    });
    if (!IsRacing()) state.SkipWithError("the race ended before the run did");
    // The next frame as a picture, to compare the look before and after a change to the renderer.
    if (const char* png = std::getenv("SPLASHDOWN_FRAME_PNG")) {
        Screenshot::Request(png, [](bool ok) {
            if (!ok) std::fprintf(stderr, "the frame could not be saved\n");
        });
        Engine::Frame();
    }

    const RenderStats stats = SceneRenderer::LastFrameStats();
    UiMesh hud;
    UiRenderer::BuildMesh(hud);
    state.counters["racers"] = static_cast<double>(CharacterController::Instance()->Racers().size());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["hud_draw_calls"] = static_cast<double>(hud.Batches().size());
    state.counters["triangles"] = stats.triangles;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / std::max(frames, 1);
    state.counters["frames_allocating"] = framesAllocating;
    BotRaces::Uninstall();
    Engine::Shutdown();
    SceneRenderer::Uninstall();
    Preferences::Close();
}
BENCHMARK(BM_RaceFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
