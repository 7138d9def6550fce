// The effect controller: its pool made up front, the keys of the hand-outs, the splash and the
// ripple at a finish, and the effects given back once nothing of them plays any more.
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/math/MathTestUtil.h"
#include "flow/GameErrors.h"
#include "race/EffectController.h"
#include "race/Movement.h"
#include "support/EngineTest.h"
#include "TrackFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// An effect of two systems: one that keeps going until stopped, one short burst.
void BuildEffect(GameObject& root, bool follows) {
    // The ripple kind needs the derived component, because InstantiateRippleParticles hands out a
    // RippleParticleEffect and the finish test casts to that type.
    if (follows) root.AddComponent<RippleParticleEffect>();
    else root.AddComponent<ParticleEffect>();
    for (const char* name : {"Long", "Short"}) {
        GameObject* child = GameObject::Create(name, &root.GetTransform());
        auto* system = child->AddComponent<ParticleSystem>();
        // Nothing may play by itself: the tests expect systems to run because the controller
        // handed the effect out, not because the object woke up.
        system->PlayOnAwake = false;
        // Only Long loops. Short emits for 0.1 s and its particles live 0.1 s more, so it is over
        // after about 0.2 s, or 12 frames at 60 per second, well inside the 20 frames the return
        // test waits.
        system->Looping = std::string(name) == "Long";
        system->Duration = 0.1f;
        system->StartLifetime = 0.1f;
        system->RateOverTime = 50;
    }
}

const Prefab HitTemplate("Hit", [](GameObject& root) { BuildEffect(root, false); });
const Prefab SplashTemplate("Splash", [](GameObject& root) {
    // The tilt makes the template's own rotation visible in the result, so the placement test can
    // tell whether it was combined with the requested turn or overwritten by it.
    root.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    BuildEffect(root, false);
});
const Prefab RippleTemplate("Ripple", [](GameObject& root) {
    root.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    BuildEffect(root, true);
});
// With no particle system there is nothing that could be playing, so such an effect is due back on
// the very next frame.
const Prefab EmptyTemplate("Empty", [](GameObject& root) { root.AddComponent<ParticleEffect>(); });

class EffectControllerTest : public EngineTest {
protected:
    // The templates are passed as pointers to the constants above, which outlive every controller
    // made here. A null entry leaves that kind without a template.
    EffectController& MakeController(EffectTemplates templates = {&HitTemplate, &SplashTemplate, &RippleTemplate}) {
        return *GameObject::Create("Effects")->AddComponent<EffectController>(templates);
    }
    static void StopAll(ParticleEffect& effect) {
        // Clearing the living particles as well ends each system at once; merely stopping the
        // emission would leave it playing until its last particle died. The list already holds
        // each system, so children need not be included.
        for (const Ref<ParticleSystem>& s : effect.ParticleSystems()) s->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    }
};

TEST_F(EffectControllerTest, TenOfEachAreMadeUpFrontAsIdleChildren) {
    EffectController& c = MakeController();
    // The true asks for inactive objects too. Idle effects are inactive, so without it the search
    // would come back empty. Three templates with ten copies each give the 30.
    const auto effects = c.GetGameObject().GetComponentsInChildren<ParticleEffect>(true);
    ASSERT_EQ(effects.size(), 30u);
    for (ParticleEffect* e : effects) {
        EXPECT_FALSE(e->GetGameObject().ActiveSelf());
        EXPECT_FALSE(e->Active());
        EXPECT_EQ(e->ParticleSystems().size(), 2u) << "the systems of the object and its children";
    }
    EXPECT_EQ(EffectController::Instance(), &c);
}

// One counter serves all three kinds, so a key identifies an effect without its kind, and Find
// needs nothing but the key.
TEST_F(EffectControllerTest, KeysCountUpFromZeroAcrossEveryKindAndWrap) {
    EffectController& c = MakeController();
    GameObject* racer = GameObject::Create("Racer");
    ParticleEffect* hit = c.InstantiateHitParticles({1, 2, 3}, Quaternion::Identity());
    ParticleEffect* splash = c.InstantiateSplashParticles({0, 0, 0}, Quaternion::Identity(), racer);
    ParticleEffect* ripple = c.InstantiateRippleParticles({0, 0, 0}, Quaternion::Identity(), racer);
    ASSERT_TRUE(hit && splash && ripple);
    EXPECT_EQ(hit->Key(), 0u);
    EXPECT_EQ(splash->Key(), 1u);
    EXPECT_EQ(ripple->Key(), 2u);
    EXPECT_EQ(c.InstantiatedCount(), 3);
    EXPECT_EQ(c.Find(1), splash);
    for (ParticleEffect* e : {hit, splash, ripple}) {
        EXPECT_TRUE(e->Active());
        EXPECT_TRUE(e->GetGameObject().ActiveSelf());
        EXPECT_TRUE(e->IsAnyPlaying());
    }

    // The counter is static, so the test can push it to the top of its range. The next hand-out
    // takes the largest value and the one after it takes 0, which the first hit still holds. The
    // table then goes from three entries to four, not five, because key 0 now leads to the newer
    // effect.
    ParticleEffect::SetNextKey(std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(c.InstantiateHitParticles({}, Quaternion::Identity())->Key(), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(c.InstantiateHitParticles({}, Quaternion::Identity())->Key(), 0u) << "wrapped";
    EXPECT_EQ(c.InstantiatedCount(), 4) << "the reused key replaced the first hit";
    EXPECT_NE(c.Find(0), hit);
}

TEST_F(EffectControllerTest, EachEffectIsPlacedAndParentedAsItsKindAsks) {
    EffectController& c = MakeController();
    GameObject* racer = GameObject::Create("Racer");
    racer->GetTransform().SetPosition({5, 1, 2});
    const Quaternion turn = Quaternion::Euler(0, 30, 0);

    ParticleEffect* hit = c.InstantiateHitParticles({1, 2, 3}, turn);
    EXPECT_EQ(hit->GetTransform().Parent(), &c.GetTransform());
    EXPECT_TRUE(Near<Vector3>(hit->GetTransform().Position(), {1, 2, 3}, 1e-4f));
    EXPECT_TRUE(SameRotation(hit->GetTransform().Rotation(), turn));

    ParticleEffect* splash = c.InstantiateSplashParticles({5, 1, 2}, turn, racer);
    EXPECT_EQ(splash->GetTransform().Parent(), &racer->GetTransform());
    // The order of the product matters: the template's -90 degree tilt stands on the left and the
    // requested turn on the right. Swapped, the same two rotations would give another orientation.
    EXPECT_TRUE(SameRotation(splash->GetTransform().Rotation(), Quaternion::Euler(-90, 0, 0) * turn))
        << "the template's own rotation first";

    RippleParticleEffect* ripple = c.InstantiateRippleParticles({5, 1, 2}, turn, racer);
    EXPECT_EQ(ripple->CharacterTransform(), &racer->GetTransform());
    // Turning the racer 90 degrees about z carries its up axis onto world left, so an offset of
    // 0.6 along it ends at (7.4, 0, -4). An offset along world up would end at (8, 0.6, -4) and
    // fail.
    racer->GetTransform().SetPositionAndRotation({8, 0, -4}, Quaternion::Euler(0, 0, 90));
    Frames(1);
    EXPECT_TRUE(Near<Vector3>(ripple->GetTransform().Position(), Vector3{8, 0, -4} + Vector3::Left() * 0.6f, 1e-4f))
        << "above the racer along the racer's up, after the racer moved";
}

TEST_F(EffectControllerTest, AnEffectGoesBackTheFrameAfterItsLastSystemStops) {
    EffectController& c = MakeController();
    ParticleEffect* hit = c.InstantiateHitParticles({}, Quaternion::Identity());
    Frames(20);
    ASSERT_EQ(c.InstantiatedCount(), 1) << "the looping system still plays after the short one ended";
    EXPECT_FALSE(hit->ParticleSystems()[1]->IsPlaying());

    // Stopping the systems does not itself return the effect. The controller notices during a
    // frame, which is why the count stays at 1 until one has run.
    StopAll(*hit);
    EXPECT_EQ(c.InstantiatedCount(), 1) << "kept until the next frame";
    Frames(1);
    EXPECT_EQ(c.InstantiatedCount(), 0);
    EXPECT_FALSE(hit->Active());
    EXPECT_FALSE(hit->GetGameObject().ActiveSelf());
    // Nine other hits lie idle at this point, so getting this very one back shows that the pool
    // works as a stack.
    EXPECT_EQ(c.InstantiateHitParticles({}, Quaternion::Identity()), hit) << "the one given back last is handed out first";
}

TEST_F(EffectControllerTest, EffectsWithoutSystemsGoBackAtOnceAndAnEmptyPoolGrows) {
    EffectController& c = MakeController({&EmptyTemplate, nullptr, nullptr});
    EXPECT_EQ(c.InstantiateSplashParticles({}, Quaternion::Identity(), nullptr), nullptr) << "no splash template";
    std::vector<ParticleEffect*> shown;
    // All eleven are asked for before a frame runs, so none can return in between and the last
    // request finds the pool of ten empty.
    for (int i = 0; i < EffectController::PooledPerEffect + 1; ++i) shown.push_back(c.InstantiateHitParticles({}, Quaternion::Identity()));
    EXPECT_EQ(c.InstantiatedCount(), 11) << "an eleventh at once is cloned";
    Frames(1);
    EXPECT_EQ(c.InstantiatedCount(), 0);
    EXPECT_EQ(c.GetGameObject().GetComponentsInChildren<ParticleEffect>(true).size(), 11u) << "the clone is kept for later";
}

TEST_F(EffectControllerTest, EffectsDestroyedWithTheirRacerAreForgottenQuietly) {
    EffectController& c = MakeController();
    GameObject* racer = GameObject::Create("Racer");
    // The splash becomes a child of the racer and so is destroyed along with it. The controller
    // must drop its entry without touching the dead object or logging about it.
    c.InstantiateSplashParticles({}, Quaternion::Identity(), racer);
    LogCapture log;
    Object::Destroy(racer);
    Frames(2);
    EXPECT_EQ(c.InstantiatedCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NE(c.InstantiateSplashParticles({}, Quaternion::Identity(), nullptr), nullptr) << "the next idle one is handed out";
}

TEST_F(EffectControllerTest, ARacerCrossingTheFinishLineGetsItsSplashAndRipple) {
    EffectController& c = MakeController();
    Track& track = MakeTrack(TrackFixture().Center({{0, 0, 60}}));
    track.Initialize();
    GameObject* racer = GameObject::Create("Racer");
    MovementSettings settings;
    settings.tube = GameObject::Create("Tube", &racer->GetTransform());
    auto* movement = racer->AddComponent<Movement>();
    movement->Configure(settings);
    movement->InitializeOnTrack(track, 0);
    // Read before the move, since the finish consumes two keys: the splash takes this one and the
    // ripple the next. The move to 100 lies far beyond the last node at 38, so this single step
    // crosses the line.
    const uint32_t key = ParticleEffect::NextKey();
    movement->Move({100, 0, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
    ASSERT_TRUE(movement->IsFinishLineReached());
    ASSERT_EQ(c.InstantiatedCount(), 2);
    auto* ripple = dynamic_cast<RippleParticleEffect*>(c.Find(key + 1));
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->CharacterTransform(), &racer->GetTransform());
    EXPECT_EQ(c.Find(key)->GetTransform().Parent(), &racer->GetTransform()) << "the splash, first";
}

TEST_F(EffectControllerTest, TheRaceStepsAreNotItsToTake) {
    EffectController& c = MakeController();
    EXPECT_THROW(c.Initialize(), NotImplementedError);
    EXPECT_THROW(c.Enable(), NotImplementedError);
    EXPECT_THROW(c.Disable(), NotImplementedError);
}

}  // namespace
