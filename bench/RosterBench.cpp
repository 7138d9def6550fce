// bench/RosterBench.cpp — the roster's per-frame queries for a full field of eight racers: the
// player's place (race HUD, crown check) and every opponent's place (their crowns and
// decisions), nanoseconds per frame's worth and the allocations they make (none); and what
// building one racer's look costs at scene start.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "race/Movement.h"
#include "race/TrackFixture.h"
#include "racers/CharacterController.h"
#include "scenes/look/CharacterLook.h"
#include "scenes/look/SkinCatalog.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Racers = 8;

// The headless engine with the roster and the shipped catalogue; null (the benchmark skipped)
// when the catalogue cannot be read.
CharacterController* StartRoster(HeadlessBackend& backend, benchmark::State& state) {
    Engine::Initialize(backend);
    CharacterController* roster = AddCharacterController(*GameObject::Create("Roster"));
    if (!roster) state.SkipWithError("the skin catalogue cannot be read");
    return roster;
}

void BM_RacePositionsPerFrame(benchmark::State& state) {
    HeadlessBackend backend;
    CharacterController* roster = StartRoster(backend, state);
    if (!roster) return;
    TrackFixture layout;
    layout.nodeCount = 400;
    Track& track = MakeTrack(layout);
    Movement* racers[Racers];
    for (int k = 0; k < Racers; ++k) {
        GameObject* racer = GameObject::Create("Racer");
        CharacterLook::Build(*racer, {k == 0});
        racers[k] = racer->AddComponent<Movement>();
        racers[k]->InitializeOnTrack(track, 5 + 3 * k);
        roster->AddCharacter(*racer, *racers[k], k != 0, 0);
        // A field strung out down the slide in a shuffled order.
        racers[k]->Move({60.0f + 37.0f * static_cast<float>((k * 5) % Racers), 0, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
    }
    Engine::Frame();

    const long before = AllocationCounter::count.load();
    int sum = 0;
    for (auto _ : state) {
        sum += roster->GetPlayerRacePosition();
        for (int k = 1; k < Racers; ++k) sum += roster->GetOpponentRacePosition(*racers[k]);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::count.load() - before) / static_cast<double>(state.iterations());
    Engine::Shutdown();
}
BENCHMARK(BM_RacePositionsPerFrame)->Unit(benchmark::kNanosecond);

void BM_BuildOneRacerLook(benchmark::State& state) {
    HeadlessBackend backend;
    CharacterController* roster = StartRoster(backend, state);
    if (!roster) return;
    CharacterLook::Build(*GameObject::Create("Warm-up"));  // the shared meshes are made once
    int skin = 0;
    for (auto _ : state) {
        GameObject* racer = GameObject::Create("Racer");
        CharacterLook look = CharacterLook::Build(*racer);
        roster->ChangeCharacterSkin(*look.Character, skin++ % Racers, false);
        state.PauseTiming();
        Object::DestroyImmediate(racer);
        Engine::Frame();
        state.ResumeTiming();
    }
    Engine::Shutdown();
}
BENCHMARK(BM_BuildOneRacerLook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
