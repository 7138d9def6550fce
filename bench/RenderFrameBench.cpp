// bench/RenderFrameBench.cpp — frame time of a race-sized scene in a 540 x 960 window under
// whatever GL the machine has (software GL here): a winding slide of about 20,000
// triangles, 8 racers of 10 parts with trails and blob shadows, 200 particles, fog; beside a
// bare clear-and-swap loop at the same size in the same run. Reports the median and 99th
// percentile frame in milliseconds. Needs a display (xvfb-run -a).
#include "BenchWindow.h"
#include "FrameTimes.h"
#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds a fixed scene through RaceScene and moves it by frame number alone, so that runs are
// compared over the same motion. SlideCentre is the one curve behind everything: the slide mesh,
// the scenery, the racers and the camera all take their places from it. BM_RaceSceneFrame opens
// the window, installs the renderer, builds the scene and warms it up before TimeFrames measures,
// and BM_ClearAndSwap gives the cost of an empty frame to hold it against.
constexpr int SlideNodes = 1000;

// Takes a fractional node, so racers and camera glide between the mesh's whole nodes. Each node is
// 1.5 further along z and 0.6 lower: node 100 lies at y -60, z 150. As z always grows, two
// different nodes never coincide, and the directions Step takes between them are never zero.
Vector3 SlideCentre(float i) {
    return {std::sin(i * 0.02f) * 60 + std::sin(i * 0.007f) * 30, -i * 0.6f, i * 1.5f};
}

void BuildSlide() {
    std::vector<Vector3> centres, ups;
    for (int i = 0; i < SlideNodes; ++i) {
        centres.push_back(SlideCentre(static_cast<float>(i)));
        ups.push_back(Vector3::Up());
    }
    std::vector<Vector2> profile;
    for (int i = 0; i <= 10; ++i) {
        // The angle runs from pi to two pi, the lower half of an ellipse: an open trough 5.56 wide
        // and 2.15 deep. Its 11 points bound 10 strips, which over the 999 gaps between nodes, at
        // two triangles a quad, come to 19,980 triangles.
        const float a = Mathf::PI * (1 + i / 10.0f);
        profile.emplace_back(std::cos(a) * 2.78f, std::sin(a) * 2.15f);
    }
    auto water = std::make_shared<Material>(ShaderKind::Water, "water");
    water->SetMainTexture(ProceduralTexture::Noise(128, 8, Color(0.55f, 0.85f, 1), Color(0.95f, 1, 1)));
    // The trough is a thin open sheet, so both of its faces have to be drawn.
    water->SetCull(CullMode::Off);
    auto* slide = GameObject::Create("Slide")->AddComponent<MeshRenderer>();
    slide->SetMesh(ProceduralMesh::Sweep(centres, ups, profile, 6));
    slide->SetMaterial(water);

    auto ground = std::make_shared<Material>(ShaderKind::Lit, "ground");
    ground->SetColor(Color(0.45f, 0.75f, 0.4f));
    auto* floor = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    floor->GetTransform().SetPosition(Vector3(0, -640, 750));
    floor->SetMesh(ProceduralMesh::Plane(3000, 3000, 8, 8));
    floor->SetMaterial(ground);
    auto rock = std::make_shared<Material>(ShaderKind::Lit, "rock");
    rock->SetColor(Color(0.6f, 0.55f, 0.5f));
    // One box mesh and one rock material serve all 40 pieces.
    const auto box = ProceduralMesh::Box(Vector3(30, 60, 30));
    for (int i = 0; i < 40; ++i) {
        auto* r = GameObject::Create("Scenery")->AddComponent<MeshRenderer>();
        // A piece every 25 nodes, from node 0 to node 975, 120 units to one side of the slide and
        // then the other.
        r->GetTransform().SetPosition(SlideCentre(i * 25.0f) + Vector3((i % 2 ? 1 : -1) * 120.0f, -300, 0));
        r->SetMesh(box);
        r->SetMaterial(rock);
    }
}

// Builds one racer as a parent with its parts, trail, shadow and spray as children, so Step moves
// the whole by setting the one transform returned. Meshes, skin and stripes are made afresh for
// each racer; only the spark material is shared between them.
Transform* BuildRacer(int index, const std::shared_ptr<Material>& spark) {
    GameObject* racer = GameObject::Create("Racer");
    const auto tube = ProceduralMesh::Torus(0.8f, 0.3f, 24, 12);
    const auto sphere = ProceduralMesh::Sphere(0.3f, 16, 10);
    const auto limb = ProceduralMesh::Cylinder(0.1f, 0.6f, 10);
    auto skin = std::make_shared<Material>(ShaderKind::Lit, "skin");
    // The red channel tells the racers apart: 60 for index 0, 228 for index 7. The cast to a byte
    // would wrap from index 9 (276).
    skin->SetColor(Color::FromRGBA8(static_cast<uint8_t>(60 + index * 24), 120, 200));
    skin->SetColor("_RimColor", Color(0.4f, 0.4f, 0.4f));
    auto stripes = std::make_shared<Material>(ShaderKind::Lit, "tube");
    stripes->SetMainTexture(ProceduralTexture::Stripes(64, 64, Color::White(), Color(1, 0.3f, 0.2f), 8));
    const struct {
        std::shared_ptr<Mesh> mesh;
        Vector3 position;
        std::shared_ptr<Material> material;
    } parts[10] = {{tube, {0, 0, 0}, stripes},           {sphere, {0, 0.9f, 0}, skin},
                   {ProceduralMesh::Box({0.5f, 0.5f, 0.3f}), {0, 0.45f, 0}, skin},
                   {limb, {-0.3f, 0.4f, 0}, skin},       {limb, {0.3f, 0.4f, 0}, skin},
                   {limb, {-0.15f, 0.1f, 0.3f}, skin},   {limb, {0.15f, 0.1f, 0.3f}, skin},
                   {ProceduralMesh::Cone(0.25f, 0.4f, 12), {0, 1.15f, 0}, stripes},
                   {sphere, {-0.3f, 0.1f, 0.5f}, skin},  {sphere, {0.3f, 0.1f, 0.5f}, skin}};
    for (const auto& part : parts) {
        GameObject* go = GameObject::Create("Part", &racer->GetTransform());
        // Layer 8 has to match the bit in the shadow projector's IgnoreLayers below, or the
        // racer's blob shadow would fall on its own parts.
        go->SetLayer(8);
        go->GetTransform().SetLocalPosition(part.position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(part.mesh);
        r->SetMaterial(part.material);
    }
    auto* trail = GameObject::Create("Trail", &racer->GetTransform())->AddComponent<TrailRenderer>();
    auto wake = std::make_shared<Material>(ShaderKind::Unlit, "wake");
    wake->SetBlend(BlendMode::Alpha);
    wake->SetCull(CullMode::Off);
    trail->SetMaterial(wake);
    trail->Alignment = TrailAlignment::Local;
    trail->WidthMultiplier = 1.2f;
    trail->ColorGradient = Gradient(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0));
    GameObject* shadow = GameObject::Create("Shadow", &racer->GetTransform());
    shadow->GetTransform().SetLocalPosition(Vector3(0, 1.5f, 0));
    // The projector sits 1.5 above the racer's origin, pitched by 90 degrees to turn it from the
    // direction of travel towards the slide.
    shadow->GetTransform().SetLocalEulerAngles(Vector3(90, 0, 0));
    shadow->AddComponent<Projector>()->IgnoreLayers = 1u << 8;
    auto* spray = GameObject::Create("Spray", &racer->GetTransform())->AddComponent<ParticleSystem>();
    spray->SetMaterial(spark);
    // World space leaves emitted drops where they were born instead of carrying them along with
    // the racer.
    spray->SimulationSpace = ParticleSpace::World;
    spray->RateOverTime = 25;
    spray->StartLifetime = 1;
    spray->StartSpeed = MinMaxRange(1, 3);
    spray->StartSize = MinMaxRange(0.2f, 0.5f);
    // 25 a second living one second each settle at 25 alive, which is also the cap; eight racers
    // make the 200 particles.
    spray->MaxParticles = 25;
    return &racer->GetTransform();
}

class RaceScene {
public:
    RaceScene() {
        RenderSettings::SetFogStartDistance(60);
        // Fog is complete at 400, well inside the camera's far plane of 1000, so distant geometry
        // fades before it is clipped.
        RenderSettings::SetFogEndDistance(400);
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform().SetEulerAngles(Vector3(50, 30, 0));
        sun->AddComponent<Light>();
        BuildSlide();
        // Made once and handed to all eight racers, so their sprays share one material and one
        // texture.
        auto spark = std::make_shared<Material>(ShaderKind::Unlit, "spray");
        spark->SetBlend(BlendMode::Additive);
        spark->SetMainTexture(ProceduralTexture::RadialDisc(32));
        spark->SetCull(CullMode::Off);
        for (int i = 0; i < 8; ++i) racers.push_back(BuildRacer(i, spark));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->SetClipPlanes(0.3f, 1000);
    }

    // Moves the racers down the slide and the camera behind the leader.
    void Step(int frame) {
        for (size_t i = 0; i < racers.size(); ++i) {
            // Racers ride 2.5 nodes apart and advance a quarter node a frame: racer 7 is at node
            // 45 on frame 30. Its look-ahead stays on the slide's nodes up to frame 3,842, far
            // beyond this benchmark's run.
            const float at = 20 + frame * 0.25f + static_cast<float>(i) * 2.5f;
            // A sideways sway of up to 1.2, out of phase between racers, at 1.6 below the centre
            // line, within the trough's depth of 2.15.
            const Vector3 p = SlideCentre(at) + Vector3(std::sin(frame * 0.05f + i) * 1.2f, -1.6f, 0);
            racers[i]->SetPositionAndRotation(p, Quaternion::LookRotation(SlideCentre(at + 1) - SlideCentre(at)));
        }
        // This is racer 0's node. The others are 2.5 to 17.5 nodes further on, so the eye, 8 nodes
        // back and 3.5 up, has the whole field ahead of it.
        const float lead = 20 + frame * 0.25f;
        const Vector3 eye = SlideCentre(lead - 8) + Vector3(0, 3.5f, 0);
        camera->GetTransform().SetPositionAndRotation(eye, Quaternion::LookRotation(SlideCentre(lead + 6) - eye));
    }

private:
    // Plain pointers to objects made through GameObject::Create; RaceScene has no destructor and
    // frees none of them.
    std::vector<Transform*> racers;
    Camera* camera = nullptr;
};

void BM_ClearAndSwap(benchmark::State& state) { ClearAndSwapFrames(state); }
BENCHMARK(BM_ClearAndSwap)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_RaceSceneFrame(benchmark::State& state) {
    auto backend = OpenBenchWindow(state);
    if (!backend) return;
    if (!SceneRenderer::Install()) {
        state.SkipWithError("the scene renderer did not start");
        return;
    }
    RaceScene scene;
    // Untimed frames let first-use work happen and the trails and sprays build up before
    // measuring.
    for (int i = 0; i < 30; ++i) {
        scene.Step(i);
        Engine::Frame();
    }
    // Carries on from the warm-up's last frame, 29; starting again at 0 would throw the racers
    // back up the slide and stretch their trails.
    int n = 30;
    TimeFrames(state, [&] {
        scene.Step(n++);
        Engine::Frame();
    });
    // These figures describe the last frame drawn, not an average, and are read while the renderer
    // is still installed.
    const RenderStats stats = SceneRenderer::LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["culled"] = stats.culled;
    Engine::Shutdown();
    SceneRenderer::Uninstall();
}
// The same fixed count as the clear-and-swap loop, so both percentiles rest on equal samples and
// the racers cover the same stretch every run.
BENCHMARK(BM_RaceSceneFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
