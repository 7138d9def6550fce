// Particles and trails run without a window: emission counts, lifetimes, stopping, children, trail
// points recorded and cleared.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineTest.h"

namespace {

// Makes particle systems that emit nothing by themselves: no start on awake, no rate and no
// looping, with a duration of 1 s and particles that live 0.5 s. Each test then adds just the
// emission it looks at, and counts frames of 1/60 s.
class Effects : public EngineTest {
protected:
    ParticleSystem* System(const char* name = "Splash", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* p = go->AddComponent<ParticleSystem>();
        p->PlayOnAwake = false;
        p->RateOverTime = 0;
        p->Looping = false;
        p->Duration = 1;
        p->StartLifetime = 0.5f;
        return p;
    }
};

}  // namespace

TEST_F(Effects, BurstEmitsItsCountAndTheEffectEndsWhenTheLastParticleDies) {
    ParticleSystem* p = System();
    p->Bursts.push_back({0, 12, 12, 1, 0});
    p->Bursts.push_back({0.5f, 3, 3, 2, 0.2f});  // at 0.5 and 0.7
    Frames(1);
    EXPECT_FALSE(p->IsPlaying()) << "PlayOnAwake off: nothing until Play";
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), 12);
    Frames(29);  // 0.5 s in: the first 12 die, the second burst fires
    EXPECT_EQ(p->ParticleCount(), 3);
    // 42 frames are 0.7 s, when the burst fires again. The three particles from 0.5 s live until
    // 1.0 s, so both groups are counted.
    Frames(12);
    EXPECT_EQ(p->ParticleCount(), 6);
    EXPECT_TRUE(FramesUntil([&] { return !p->IsEmitting(); }, 30)) << "emission ends with the duration";
    EXPECT_TRUE(p->IsPlaying()) << "still playing while particles live";
    // The last particles are born at 0.7 s and die at about 1.2 s, so the effect plays on for some
    // 0.2 s after emission ends.
    EXPECT_TRUE(FramesUntil([&] { return !p->IsPlaying(); }, 60));
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(Effects, ContinuousRateAndLoopingKeepEmittingUpToTheCap) {
    ParticleSystem* p = System();
    p->RateOverTime = 30;
    p->Looping = true;
    // Longer than the whole test, so no particle dies and the count shows emission alone.
    p->StartLifetime = 10;
    p->Play();
    Frames(60);
    EXPECT_NEAR(p->ParticleCount(), 30, 1);
    EXPECT_TRUE(p->IsEmitting()) << "looping runs past its duration";
    // Without the cap the next second would bring the count to about 60.
    p->MaxParticles = 40;
    Frames(60);
    EXPECT_EQ(p->ParticleCount(), 40);
}

TEST_F(Effects, StopLetsParticlesLiveOutAndClearEndsAtOnce) {
    ParticleSystem* p = System();
    p->Looping = true;
    p->RateOverTime = 60;
    p->Play();
    Frames(10);
    const int count = p->ParticleCount();
    ASSERT_GT(count, 0);
    p->Stop();
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying());
    Frames(1);
    EXPECT_LE(p->ParticleCount(), count) << "no new particles after Stop";
    EXPECT_GT(p->ParticleCount(), 0);
    // Particles live 30 frames, so 40 are enough for the last one to die.
    EXPECT_TRUE(FramesUntil([&] { return !p->IsPlaying(); }, 40));

    p->Play();
    Frames(5);
    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // No frame runs in between: clearing takes effect within the call.
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(Effects, PlayAndStopReachChildrenAndPlayOnAwakeStartsByItself) {
    ParticleSystem* parent = System("Effect");
    ParticleSystem* child = System("Spray", &parent->GetTransform());
    child->Looping = true;
    child->RateOverTime = 20;
    // The parent emits nothing itself, so what starts here is the child, reached through the
    // hierarchy.
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());
    parent->Play(false);
    EXPECT_FALSE(child->IsEmitting()) << "withChildren false plays only the system itself";

    // Built without the helper, which would switch PlayOnAwake off.
    GameObject* go = GameObject::Create("Auto");
    auto* automatic = go->AddComponent<ParticleSystem>();
    automatic->RateOverTime = 0;  // set after AddComponent, still before it starts
    automatic->Bursts.push_back({0, 5, 5, 1, 0});
    Frames(1);
    EXPECT_TRUE(automatic->IsPlaying());
    EXPECT_EQ(automatic->ParticleCount(), 5);
}

TEST_F(Effects, WorldSpaceParticlesStayBehindAMovingEmitterAndGravityPullsThemDown) {
    ParticleSystem* p = System();
    p->SimulationSpace = ParticleSpace::World;
    p->Shape = ParticleShape::Point;
    // With a point shape and no speed the particle starts at the emitter and gravity alone moves
    // it.
    p->StartSpeed = 0;
    p->StartLifetime = 5;
    p->GravityModifier = 1;
    p->Bursts.push_back({0, 1, 1, 1, 0});
    p->Play();
    Frames(1);
    // Moved only after the particle is out. In the emitter's own space the particle would follow
    // to x = 10.
    p->GetTransform().SetPosition(Vector3(10, 0, 0));
    Frames(60);
    ASSERT_EQ(p->ParticleCount(), 1);
    const Vector3 at = p->Particles()[0].position;
    EXPECT_NEAR(at.x, 0, 1e-4);
    // Half of 9.81 times one second squared is a fall of 4.9 units. The tolerance leaves room for
    // stepping frame by frame.
    EXPECT_NEAR(at.y, -0.5f * 9.81f, 0.3f) << "about a second of free fall";
}

TEST_F(Effects, TrailRecordsPointsAsItMovesAndForgetsOldOnes) {
    GameObject* go = GameObject::Create("Tube");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->MinVertexDistance = 1;
    Frames(1);
    EXPECT_EQ(trail->PositionCount(), 1);
    // Ten steps of half a unit end at z = 5, and every second step is far enough for a new point:
    // 0, 1, 2, 3, 4 and 5. They take 10 frames, well under the 0.5 s that a point lasts.
    for (int i = 1; i <= 10; ++i) {
        go->GetTransform().SetPosition(Vector3(0, 0, i * 0.5f));
        Frames(1);
    }
    EXPECT_EQ(trail->PositionCount(), 6) << "a point per whole unit moved";
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), Vector3(0, 0, 5));

    trail->Emitting = false;
    go->GetTransform().SetPosition(Vector3(0, 0, 20));
    Frames(1);
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), Vector3(0, 0, 5)) << "no points while not emitting";
    // With the frame before, 32 frames or 0.53 s have passed since the newest point, so even that
    // one is too old.
    Frames(31);
    EXPECT_EQ(trail->PositionCount(), 0) << "points fall off after Time seconds";

    trail->Emitting = true;
    Frames(3);
    ASSERT_GT(trail->PositionCount(), 0);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

// A run nobody watches makes no particles or trail points, but its effects still begin and end
// when they would, so what waits for an effect to end (the effect pool) goes on as before.
TEST_F(Effects, UnwatchedEffectsPlayThroughTheirDurationWithoutParticles) {
    ApplicationControl::SetPresenting(false);
    ParticleSystem* once = System();
    once->Bursts.push_back({0, 12, 12, 1, 0});
    ParticleSystem* looping = System("Spray");
    looping->Looping = true;
    looping->RateOverTime = 30;
    auto* trail = GameObject::Create("Tube")->AddComponent<TrailRenderer>();
    once->Play();
    looping->Play();
    Frames(1);
    EXPECT_EQ(once->ParticleCount() + looping->ParticleCount(), 0);
    EXPECT_TRUE(once->IsPlaying());
    // The duration is 60 frames, so the limit of 70 leaves a small margin.
    EXPECT_TRUE(FramesUntil([&] { return !once->IsPlaying(); }, 70)) << "ends with its one-second duration";
    EXPECT_TRUE(looping->IsPlaying()) << "a looping effect plays until it is stopped";
    looping->Stop();
    // There are no particles to live out, so one frame after Stop is enough for the effect to end.
    Frames(1);
    EXPECT_FALSE(looping->IsPlaying());
    trail->GetTransform().SetPosition(Vector3(0, 0, 5));
    Frames(1);
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(Effects, ScreenshotWithoutAWindowFailsAtOnceAndSaysSo) {
    LogCapture log;
    // The two flags start opposite to what is expected, so a callback that never ran or reported
    // success would show.
    bool called = false, result = true;
    Screenshot::Request("never.png", [&](bool ok) {
        called = true;
        result = ok;
    });
    // The callback has to run inside Request, as no frame passes before this check.
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    EXPECT_FALSE(Screenshot::IsPending());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "never.png"));
}
