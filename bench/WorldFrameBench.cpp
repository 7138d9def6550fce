// bench/WorldFrameBench.cpp — frame time of the world as the race shows it, in a 540 x 960 window
// under whatever GL the machine has (software GL here): the first track's scene (slide, pool,
// island, scenery, sea, sky, fog, finish line) with the camera riding down the slide at race
// speed and the effect controller handing out hits and splashes, beside a bare clear-and-swap
// loop at the same size. Reports the median and 99th percentile frame in milliseconds, the draw
// calls and triangles of the last frame, and the heap allocations per frame once warm. Needs a
// display (xvfb-run -a).
#include "AllocationCounter.h"

#include "BenchWindow.h"
#include "FrameTimes.h"
#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "race/EffectController.h"
#include "race/Track.h"
#include "scenes/look/EffectLibrary.h"
#include "scenes/wiring/TrackScenes.h"
#include "scenes/look/WorldEffects.h"
#include "scenes/look/WorldLook.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr float RaceSpeed = 60;  // units down the slide per second

// The race camera's follow framing behind a point `distance` down the slide.
class Rider {
public:
    Rider(const Track& track, Camera& camera) : nodes(*track.Slide()->Nodes()), distances(*track.Slide()->NodeDistances()), camera(camera) {}

    void Place(float distance) {
        while (node + 2 < nodes.size() && distances[node + 1] < distance) ++node;
        const float t = std::clamp((distance - distances[node]) / (distances[node + 1] - distances[node]), 0.0f, 1.0f);
        const Vector3 p = Vector3::Lerp(nodes[node].Position(), nodes[node + 1].Position(), t);
        const Vector3 up = nodes[node].Normal();
        const Vector3 forward = (nodes[node + 1].Position() - nodes[node].Position()).Normalized();
        camera.GetTransform().SetPositionAndRotation(p + up * 5.15f - forward * 6,
                                                     Quaternion::LookRotation(forward, up) * Quaternion::Euler(15, 0, 0));
    }
    Vector3 Ahead(int by) const { return nodes[std::min(node + static_cast<size_t>(by), nodes.size() - 1)].Position(); }
    bool AtEnd() const { return node + 3 >= nodes.size(); }

private:
    const std::vector<PathNode>& nodes;
    const std::vector<float>& distances;
    Camera& camera;
    size_t node = 0;
};

void BM_ClearAndSwap(benchmark::State& state) { ClearAndSwapFrames(state); }
BENCHMARK(BM_ClearAndSwap)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_WorldFrame(benchmark::State& state) {
    auto backend = OpenBenchWindow(state);
    if (!backend) return;
    if (!SceneRenderer::Install() || !WorldLook::Load() || !EffectLibrary::Load()) {
        state.SkipWithError("the scene renderer or the world's content did not load");
        return;
    }
    const auto content = LoadStoredTrack(1);
    if (!content) {
        state.SkipWithError("tracks/01.track.json did not load");
        return;
    }
    const Track& track = BuildTrackScene(content);
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    EffectController* effects = AddEffectController(*GameObject::Create("Effects"));
    GameObject* racer = GameObject::Create("Racer");
    Rider rider(track, *camera);

    float distance = 20;
    int frame = 0;
    const auto step = [&] {
        distance += RaceSpeed / 60;
        rider.Place(distance);
        // A bump every second and a racer landing in the pool every two, just ahead of the camera.
        if (frame % 60 == 0) effects->InstantiateHitParticles(rider.Ahead(4), Quaternion::Identity());
        if (frame % 120 == 30) {
            racer->GetTransform().SetPosition(rider.Ahead(6));
            effects->InstantiateSplashParticles(racer->GetTransform().Position(), Quaternion::Identity(), racer);
            effects->InstantiateRippleParticles(racer->GetTransform().Position(), Quaternion::Identity(), racer);
        }
        ++frame;
        Engine::Frame();
    };
    // Warm: once the pools are filled, every pooled effect plays once, so each has its buffers
    // at their size.
    step();
    for (int i = 0; i < EffectController::PooledPerEffect; ++i) {
        effects->InstantiateHitParticles(rider.Ahead(4), Quaternion::Identity());
        effects->InstantiateSplashParticles(rider.Ahead(6), Quaternion::Identity(), racer);
        effects->InstantiateRippleParticles(rider.Ahead(6), Quaternion::Identity(), racer);
    }
    for (int i = 0; i < 240; ++i) step();

    std::vector<double> ms;
    ms.reserve(4096);
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::count.load();
        const auto start = std::chrono::steady_clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCounter::count.load() - before;
        ++frames;
        if (rider.AtEnd()) state.SkipWithError("the ride reached the pool before the run ended");
    }
    ReportFrameTimes(state, ms);
    const RenderStats stats = SceneRenderer::LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / std::max(frames, 1);
    Engine::Shutdown();
    SceneRenderer::Uninstall();
}
BENCHMARK(BM_WorldFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
