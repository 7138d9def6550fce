// bench/RacePhysicsBench.cpp — a whole race's physics: 2,500 steps of eight racers down the
// longest shipped track with its ramps and boosters, steering, bumping, jumping and boosting,
// through the game's racer bodies, the plane and path movement (fixed updates, the 2D step and
// the 3D booster tests); and, in the same run, the same eight circles and ramp triggers in a bare
// Box2D world stepped alone. Reports ns per step of each, their ratio and the allocations the
// game's steps make.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/Preferences.h"
#include "flow/GameController.h"
#include "race/Movement.h"
#include "race/RampPhysicsCollider.h"
#include "race/TrackController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/RacePrefabs.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/TempFolder.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int Racers = 8;
constexpr int Steps = 2500;
constexpr float Step = 1.0f / 60.0f;
constexpr int Track = 8;  // the longest shipped track

using Clock = std::chrono::steady_clock;

// Steering of racer k at a step: each weaves with its own phase, so they meet now and then.
float Steering(int racer, int step) { return 0.6f * std::sin(0.02f * static_cast<float>(step) + 1.7f * static_cast<float>(racer)); }

struct GameRace {
    PhysicsController* plane = nullptr;
    std::vector<Movement*> movements;
    long contacts = 0;  // racers bumped (each side of a contact counts)

    bool Build() {
        GameObject* game = GameObject::Create("GameController");
        game->AddComponent<GameController>()->gameSettings = GameContent::Settings();
        auto* tracks = GameObject::Create("TrackController")->AddComponent<TrackController>();
        TrackControllerSettings settings;
        settings.TrackSceneIndexes = {2};
        tracks->Configure(settings);
        const auto content = LoadStoredTrack(Track);
        if (!content) return false;
        SceneManager::RegisterScene(2, "Track", [content](Scene&) { BuildTrackScene(content); });
        tracks->Initialize();
        for (int i = 0; i < 10 && !tracks->Track(); ++i) Engine::Frame();
        Engine::Frame();
        if (!tracks->Track()) return false;
        plane = &RacePrefabs::AddPhysicsController(*GameObject::Create("PhysicsController"));
        for (int k = 0; k < Racers; ++k) {
            GameObject* racer = Object::Instantiate(RacePrefabs::Racer());
            racer->SetTag(k == 0 ? "Player" : "Opponent");
            movements.push_back(racer->GetComponent<Movement>());
        }
        PhysicsCharacter::PointRaised().Add([](PointType) {});
        PhysicsCharacter::TrophyRaised().Add([](TrophyType) {});
        return true;
    }

    // A new race: the field a few nodes apart down the entrance, ramps placed, bodies running.
    void Start() {
        plane->Initialize();
        for (int k = 0; k < Racers; ++k) plane->AddPhysicsCharacter(*movements[static_cast<size_t>(k)], k == 3, 50 + 6 * k);
        plane->InitializeRamps();
        plane->Enable();
        World::RunPendingStarts();
    }

    double Run() {
        const Clock::time_point start = Clock::now();
        for (int s = 0; s < Steps; ++s) {
            for (int k = 0; k < Racers; ++k) plane->MovePhysicsCharacterHorizontally(*movements[static_cast<size_t>(k)], Steering(k, s));
            World::RunFixedUpdate();
            Physics2D::Simulate(Step);
            Physics3D::Simulate();
            for (const PhysicsController::Racer& r : plane->Racers()) contacts += r.character->CurrentBumpInputDisableTime() == 0;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// The same bodies alone: eight unit-mass circles of the racers' radius driven at racing speed,
// and the ramp triggers where the plane has them.
double RaceInBareBox2D(const PhysicsController& plane) {
    b2World world(b2Vec2(Physics2D::Gravity().x, Physics2D::Gravity().y));
    const float radius = GameContent::PhysicsCharacter().bodyRadius;
    std::vector<b2Body*> bodies;
    for (int k = 0; k < Racers; ++k) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0, -100.0f - 12.0f * static_cast<float>(k));
        def.angularDamping = GameContent::PhysicsCharacter().bodyAngularDrag;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f / (b2_pi * radius * radius);
        fixture.friction = GameContent::PhysicsCharacter().bodyMaterial.Friction;
        fixture.restitution = GameContent::PhysicsCharacter().bodyMaterial.Bounciness;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    const Vector2 area = GameContent::SlideElements().rampAreaSize;
    for (const Ref<RampPhysicsCollider>& ramp : plane.Ramps()) {
        b2BodyDef def;
        const Vector3 p = ramp->GetTransform().Position();
        def.position.Set(p.x, p.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(area.x / 2, area.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
    }
    const Clock::time_point start = Clock::now();
    for (int s = 0; s < Steps; ++s) {
        for (int k = 0; k < Racers; ++k)
            bodies[static_cast<size_t>(k)]->SetLinearVelocity(b2Vec2(-20 * Steering(k, s), -60.0f - static_cast<float>(k)));
        world.Step(Step, Physics2D::VelocityIterations(), Physics2D::PositionIterations());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RacePhysicsAgainstBareBox2D(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Log::SetConsoleThreshold(LogLevel::Error);
    TempFolder folder;
    if (!Preferences::Open(folder.Path()) || !Physics2D::LoadSettings() || !GameContent::Load()) {
        state.SkipWithError("the game's content cannot be read");
        return;
    }
    GameRace race;
    if (!race.Build()) {
        state.SkipWithError("the stored track cannot be loaded");
        return;
    }
    double game = 0, bare = 0;
    long allocations = 0;
    bool gameFirst = true;
    for (auto _ : state) {
        race.Start();
        // Alternate which runs first, so that neither always meets a warm or a cold cache.
        const double b0 = gameFirst ? 0 : RaceInBareBox2D(*race.plane);
        const long before = AllocationCounter::count.load();
        const double g = race.Run();
        allocations += AllocationCounter::count.load() - before;
        const double b = gameFirst ? RaceInBareBox2D(*race.plane) : b0;
        gameFirst = !gameFirst;
        game += g;
        bare += b;
        state.SetIterationTime(g);
    }
    const double steps = static_cast<double>(state.iterations()) * Steps;
    double covered = 0;
    for (const Movement* m : race.movements) covered += m->DistanceCovered();
    state.counters["distance_last_race"] = covered / Racers;
    state.counters["bumped_per_race"] = static_cast<double>(race.contacts) / static_cast<double>(state.iterations());
    state.counters["game_ns_per_step"] = game / steps * 1e9;
    state.counters["box2d_ns_per_step"] = bare / steps * 1e9;
    state.counters["ratio"] = game / bare;
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / steps;
    Preferences::Close();
    Engine::Shutdown();
}
BENCHMARK(BM_RacePhysicsAgainstBareBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
