// bench/MovementBench.cpp — path movement's cost per physics step: eight racers moved down the
// longest shipped track, nanoseconds per Move call, and the allocations the calls make (none).
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "race/Movement.h"
#include "race/Track.h"
#include "race/slidekit/SlideCrossSection.h"
#include "scenes/wiring/TrackScenes.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

// Times Movement::Move on a stored track with no window. Setup builds the track scene and places
// the racers; each iteration then moves every racer one step on while swinging it across the
// slide. The allocation count is read before and after the loop, so it takes in whatever passes
// through operator new in between, not Move alone.
constexpr int Racers = 8;
constexpr float StepDistance = 1;  // 60 plane units per second at 60 steps per second

void BM_MoveEightRacersPerStep(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    const auto content = LoadStoredTrack(8);
    if (!content) {
        state.SkipWithError("the stored track 08 cannot be read");
        return;
    }
    Track& track = BuildTrackScene(content);
    const std::vector<float>& distances = *track.Slide()->NodeDistances();
    // The third node from the end, so racers turn back before the nodes run out; the track needs
    // at least three.
    const float end = distances[distances.size() - 3];

    Movement* racers[Racers];
    float distance[Racers];
    MovementSettings settings;
    settings.yOffset = SlideCrossSection::RacerYOffset;
    for (int k = 0; k < Racers; ++k) {
        GameObject* racer = GameObject::Create("Racer");
        // The settings are shared, but each racer gets its own tube, so this must precede
        // Configure.
        settings.tube = GameObject::Create("Tube", &racer->GetTransform());
        racers[k] = racer->AddComponent<Movement>();
        racers[k]->Configure(settings);
        racers[k]->InitializeOnTrack(track, 45 + 15 * k);
        distance[k] = racers[k]->DistanceCovered();
    }
    Engine::Frame();

    const long before = AllocationCounter::count.load();
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int k = 0; k < Racers; ++k) {
            distance[k] += StepDistance;
            // The distance is read back after the restart, since the next Move continues from it.
            if (distance[k] > end) {  // back to the top, as a new race would
                racers[k]->InitializeOnTrack(track, 46);
                distance[k] = racers[k]->DistanceCovered();
            }
            // The remainder runs 0 to 39, so this sweeps from -0.6 to 0.57 and jumps back; 13 * k
            // staggers the racers. At step 1, racer 0 gets -0.57 and racer 1 gets -0.18.
            const float across = 0.6f * static_cast<float>((step + 13 * k) % 40 - 20) / 20;
            racers[k]->Move({distance[k], across, {0, 1}, 0, 0, 0.05f, false, 0.5f, 1, 0.5f});
        }
        benchmark::DoNotOptimize(racers[0]->WorldPosition());
    }
    const double moves = static_cast<double>(state.iterations()) * Racers;
    state.counters["ns_per_move"] = benchmark::Counter(moves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_move"] = static_cast<double>(AllocationCounter::count.load() - before) / moves;
    Engine::Shutdown();
}
BENCHMARK(BM_MoveEightRacersPerStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
