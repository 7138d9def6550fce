// bench/Physics2DBench.cpp — what the 2D plane adds to Box2D: a race of 2,500 steps with
// eight racer circles weaving and bumping down the plane through four ramp triggers, once
// through Physics2D (components, transforms, notifications) and once with the same bodies in
// a bare Box2D world, in the same run. Reports ns per step of each and their ratio.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Racers = 8;
constexpr int Ramps = 4;
constexpr int Steps = 2500;
constexpr float Step = 1.0f / 60.0f;
constexpr float Gravity = 9.81f;
constexpr float Radius = 0.5f;
constexpr float Drag = 0.3f;  // keeps the racers near 33 units per second

Vector2 Start(int racer) { return {-3.0f + 2.0f * static_cast<float>(racer % 4), -2.0f * static_cast<float>(racer / 4)}; }
Vector2 RampAt(int ramp) { return {0, -150.0f - 250.0f * static_cast<float>(ramp)}; }
// Sideways speed at a step: each racer weaves with its own phase, so they meet now and then.
float Weave(int racer, int step) { return 4.0f * std::sin(0.03f * static_cast<float>(step) + 1.3f * static_cast<float>(racer)); }

int heard = 0;  // notifications delivered to the racers

// Stands in for the game's racer body: it hears every notification.
struct Listener : Component {
    void OnCollisionEnter2D(const Collision2D&) override { ++heard; }
    void OnTriggerEnter2D(Collider2D&) override { ++heard; }
    void OnTriggerExit2D(Collider2D&) override { ++heard; }
};

using Clock = std::chrono::steady_clock;

double RaceThroughPlane() {
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < Racers; ++i) {
        GameObject* go = GameObject::Create("racer");
        go->GetTransform().SetPosition(Vector3(Start(i), 0));
        go->SetLayer(11);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetLinearDrag(Drag);
        go->AddComponent<CircleCollider2D>()->SetRadius(Radius);
        go->AddComponent<Listener>();
        bodies.push_back(rb);
    }
    std::vector<GameObject*> objects;
    for (int i = 0; i < Ramps; ++i) {
        GameObject* go = GameObject::Create("ramp");
        go->GetTransform().SetPosition(Vector3(RampAt(i), 0));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(Vector2(12, 2));
        box->SetIsTrigger(true);
        objects.push_back(go);
    }
    const Clock::time_point start = Clock::now();
    for (int s = 0; s < Steps; ++s) {
        for (int i = 0; i < Racers; ++i) bodies[i]->SetVelocity(Vector2(Weave(i, s), bodies[i]->Velocity().y));
        Physics2D::Simulate(Step);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (Rigidbody2D* rb : bodies) objects.push_back(&rb->GetGameObject());
    for (GameObject* go : objects) Object::DestroyImmediate(go);
    return seconds;
}

double RaceInBareBox2D() {
    b2World world(b2Vec2(0, -Gravity));
    std::vector<b2Body*> bodies;
    for (int i = 0; i < Racers; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(Start(i).x, Start(i).y);
        def.linearDamping = Drag;
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = Radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f / (b2_pi * Radius * Radius);  // mass 1, as the plane's default
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    for (int i = 0; i < Ramps; ++i) {
        b2BodyDef def;
        def.position.Set(RampAt(i).x, RampAt(i).y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(6, 1);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
    }
    const Clock::time_point start = Clock::now();
    for (int s = 0; s < Steps; ++s) {
        for (int i = 0; i < Racers; ++i) bodies[i]->SetLinearVelocity(b2Vec2(Weave(i, s), bodies[i]->GetLinearVelocity().y));
        world.Step(Step, 8, 3);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RacePlaneAgainstBareBox2D(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Physics2D::SetGravity(Vector2(0, -Gravity));
    double plane = 0;
    double bare = 0;
    bool planeFirst = true;
    heard = 0;
    for (auto _ : state) {
        // Alternate which runs first, so that neither always meets a warm or a cold cache.
        const double p = planeFirst ? RaceThroughPlane() : 0;
        const double b = RaceInBareBox2D();
        const double q = planeFirst ? p : RaceThroughPlane();
        planeFirst = !planeFirst;
        plane += q;
        bare += b;
        state.SetIterationTime(q);
    }
    const double steps = static_cast<double>(state.iterations()) * Steps;
    state.counters["plane_ns_per_step"] = plane / steps * 1e9;
    state.counters["box2d_ns_per_step"] = bare / steps * 1e9;
    state.counters["ratio"] = plane / bare;
    state.counters["notifications_per_race"] = static_cast<double>(heard) / static_cast<double>(state.iterations());
    Engine::Shutdown();
}
BENCHMARK(BM_RacePlaneAgainstBareBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
