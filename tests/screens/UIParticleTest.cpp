// UI particles: the pool, bursts, the fade over the last second, flights to a counter,
// continuous emission and the controller's pool fill.
#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameErrors.h"
#include "screens/UIParticleController.h"
#include "screens/UIParticleSystem.h"

namespace {

// Runs UI particle emitters through simulated frames and checks how many particles are idle or in
// flight, how opaque they are and where they go. The prefab supplies the image object for each
// particle, and the fixture builds a canvas and emitters whose fields are set before activation,
// because waking is what fills a pool. A test then calls Emit, or lets continuous emission run,
// and steps frames of 1/60 s between checks. The last test fills a pool through the controller
// instead, without waking the emitter.
const Prefab& Dot() {
    // Emitters keep a pointer to this prefab, so it has to outlive each of them; a function-local
    // static does.
    static const Prefab prefab("Dot", [](GameObject& root) {
        RectTransform::Of(root)->SetSizeDelta({20, 20});
        root.AddComponent<Image>();
    });
    return prefab;
}

}  // namespace

class UIParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiSystem::Install();
        // A fixed seed makes the random draws the same on every run, so the position and distance
        // checks cannot flicker.
        Random::InitState(7);
        canvas = Canvas::Create();
    }

    // An emitter at a canvas point, set up before it wakes.
    UIParticleSystem* Emitter(Vector2 at, void (*setUp)(UIParticleSystem&), bool active = true) {
        RectTransform* rt = RectTransform::Create("Emitter", &canvas->Rect());
        // Both anchors sit on the same corner, so the anchored position is a plain canvas
        // coordinate measured from it.
        rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
        rt->SetAnchoredPosition(at);
        // Adding the component to an active object would wake it with default fields. Kept
        // inactive until setUp has run, it sizes its pool from the amount the test chose.
        rt->GetGameObject().SetActive(false);
        auto* system = rt->GetGameObject().AddComponent<UIParticleSystem>();
        system->particleImageTemplate = &Dot();
        // setUp is a plain function pointer, so the lambdas passed in cannot capture; tests hand
        // them values through static locals.
        setUp(*system);
        rt->GetGameObject().SetActive(active);
        return system;
    }

    RectTransform* Target(Vector2 at) {
        RectTransform* rt = RectTransform::Create("Counter", &canvas->Rect());
        rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
        rt->SetAnchoredPosition(at);
        return rt;
    }

    Canvas* canvas = nullptr;
};

// Half bursts round down: with 7 particles the first takes 3 and the second 3 more, leaving 1
// idle. The closing full burst asks for 7, gets that 1 and stops, so the child count still equals
// the amount.
TEST_F(UIParticleTest, APooledEmitterReusesItsParticlesAndNeverMakesMore) {
    struct Case {
        int amount;
        bool half;
        size_t first, second;
    };
    for (const Case& c : {Case{10, false, 10, 10}, Case{7, true, 3, 6}, Case{10, true, 5, 10}}) {
        SCOPED_TRACE(c.amount);
        static int amount;
        amount = c.amount;
        UIParticleSystem* system = Emitter({540, 960}, [](UIParticleSystem& s) { s.amount = amount; });
        EXPECT_EQ(system->IdleParticles(), size_t(c.amount));
        system->Emit(c.half);
        EXPECT_EQ(system->ParticlesInFlight(), c.first);
        system->Emit(c.half);
        EXPECT_EQ(system->ParticlesInFlight(), c.second);
        system->Emit(false);
        EXPECT_EQ(system->ParticlesInFlight(), size_t(c.amount)) << "an empty pool ends the burst";
        EXPECT_EQ(system->GetGameObject().ChildCount(), size_t(c.amount));
        Object::DestroyImmediate(&system->GetGameObject());
    }
}

TEST_F(UIParticleTest, AParticleFadesOverItsLastSecondThenReturnsToThePool) {
    UIParticleSystem* system = Emitter({540, 960}, [](UIParticleSystem& s) {
        s.amount = 1;
        // Equal bounds take the chance out of the lifetime, so the frame counts below can be
        // exact.
        s.lifetimeMin = s.lifetimeMax = 1.7f;
        s.color = Color(1, 0.5f, 0, 1);
    });
    system->Emit(false);
    UIParticle& particle = *system->ParticlesInFlightList().front();
    const Vector2 start = particle.GetImage()->GetRectTransform().CanvasPosition();
    Frames(36);  // 0.6 s: 1.1 s left
    EXPECT_FLOAT_EQ(particle.GetImage()->GetColor().a, 1);
    EXPECT_FLOAT_EQ(particle.GetImage()->GetColor().g, 0.5f);
    Frames(36);  // 0.5 s left
    // After 72 frames 1.2 s of the 1.7 s are gone, and the alpha equals the 0.5 s left. The
    // tolerance is slightly more than the 1/60 that one frame fades.
    EXPECT_NEAR(particle.GetImage()->GetColor().a, 0.5f, 0.02f);
    EXPECT_GT((particle.GetImage()->GetRectTransform().CanvasPosition() - start).Magnitude(), 50)
        << "it drifted a fixed step per frame";
    // Taken while the particle is still in flight, since the list is empty once it returns. The
    // pooled object survives, merely inactive, so the reference stays good.
    GameObject& image = particle.GetImage()->GetGameObject();
    // Brings the total to 104 frames, about 1.73 s, just past the lifetime.
    Frames(32);
    EXPECT_EQ(system->ParticlesInFlight(), 0u);
    EXPECT_EQ(system->IdleParticles(), 1u);
    EXPECT_FALSE(image.ActiveSelf());
}

TEST_F(UIParticleTest, ParticlesFlyToTheirCounterAndFadeAsTheyCloseIn) {
    static RectTransform* near;
    near = Target({542, 960});  // squared distance 4 from the emitter
    UIParticleSystem* system = Emitter({540, 960}, [](UIParticleSystem& s) {
        s.amount = 4;
        s.particleMovement = UIParticleMovement::SingleDestination;
        s.destination = near;
    });
    system->Emit(false);
    Frames(1);
    for (const auto& particle : system->ParticlesInFlightList()) EXPECT_LE(particle->GetImage()->GetColor().a, 0.75f);

    static RectTransform* far;
    // About 1565 units from the emitter: 700 across and 1400 up.
    far = Target({900, 1700});
    UIParticleSystem* coins = Emitter({200, 300}, [](UIParticleSystem& s) {
        s.amount = 6;
        s.lifetimeMin = 1;
        s.lifetimeMax = 1.4f;
        s.speedMin = 16;
        s.speedMax = 24;
        s.particleMovement = UIParticleMovement::SingleDestination;
        s.destination = far;
    });
    coins->Emit(false);
    // The in-flight list shrinks as coins expire, so their images are remembered up front; pooling
    // keeps those pointers valid to the end of the loop.
    std::vector<Image*> images;
    for (const auto& particle : coins->ParticlesInFlightList()) images.push_back(particle->GetImage());
    float closest = 1e9f;
    while (coins->ParticlesInFlight() > 0) {
        Frames(1);
        for (Image* image : images) {
            // A coin that has gone back to the pool no longer counts towards the closest approach.
            if (!image->GetGameObject().ActiveSelf()) continue;
            const float d = (image->GetRectTransform().CanvasPosition() - far->CanvasPosition()).Magnitude();
            closest = std::min(closest, d);
        }
    }
    EXPECT_LT(closest, 40) << "the coins reach the counter";
}

TEST_F(UIParticleTest, ContinuousEmissionFollowsTheEmittersLife) {
    UIParticleSystem* system = Emitter({540, 960}, [](UIParticleSystem& s) {
        s.amount = 10;
        s.startOnEnable = true;
        // Five seconds outlasts each stretch of frames below, so a particle leaves flight only
        // where the test expires it by hand.
        s.lifetimeMin = s.lifetimeMax = 5;
    });
    EXPECT_EQ(system->ParticlesInFlight(), 0u);
    Frames(1);
    EXPECT_EQ(system->ParticlesInFlight(), 5u) << "half a burst at the end of the first frame";
    Frames(61);
    EXPECT_EQ(system->ParticlesInFlight(), 10u) << "a full burst a second later, as far as the pool goes";

    system->GetGameObject().SetActive(false);
    // Expired while the emitter is inactive, the particles are still listed as in flight; they go
    // back only after it is enabled again. Without this the pool would have nothing left for the
    // new half burst.
    for (const auto& p : system->ParticlesInFlightList()) p->SetLifetime(0);
    system->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(system->ParticlesInFlight(), 5u) << "re-enabled: the expired ones went home, half a burst again";

    system->StopEmittingContinuous();
    // Two seconds would have brought further bursts. The count holding at 5 shows that none came
    // and that none of the living particles was cut short.
    Frames(120);
    EXPECT_EQ(system->ParticlesInFlight(), 5u);
}

// Without a pool, waking creates nothing and two bursts of 3 add up to 6 children. The 0.5 s
// lifetime is 30 frames, so after 40 the objects themselves are gone, not just inactive.
TEST_F(UIParticleTest, AnUnpooledEmitterMakesParticlesPerBurstAndDestroysThem) {
    UIParticleSystem* system = Emitter({540, 960}, [](UIParticleSystem& s) {
        s.isPooled = false;
        s.amount = 3;
        s.lifetimeMin = s.lifetimeMax = 0.5f;
    });
    EXPECT_FALSE(system->IsInitialized());
    system->Emit(false);
    system->Emit(false);
    EXPECT_EQ(system->ParticlesInFlight(), 6u);
    EXPECT_EQ(system->GetGameObject().ChildCount(), 6u);
    Frames(40);
    EXPECT_EQ(system->ParticlesInFlight(), 0u);
    EXPECT_EQ(system->GetGameObject().ChildCount(), 0u);
}

TEST_F(UIParticleTest, TheControllerFillsEachPoolOnceAndSupportsNothingElse) {
    UIParticleSystem* sleeping = Emitter({540, 960}, [](UIParticleSystem& s) { s.amount = 4; }, false);
    EXPECT_FALSE(sleeping->IsInitialized()) << "an inactive emitter has not woken";
    auto* controller = GameObject::Create("Particles")->AddComponent<UIParticleController>();
    // The null entry checks that the controller passes over empty slots.
    controller->uiParticleSystems = {sleeping, nullptr};
    controller->Initialize();
    // A second call must not add particles: the pool stays at 4 rather than growing to 8.
    controller->Initialize();
    EXPECT_TRUE(sleeping->IsInitialized());
    EXPECT_EQ(sleeping->IdleParticles(), 4u);
    EXPECT_THROW(controller->Enable(), NotImplementedError);
    EXPECT_THROW(controller->Disable(), NotImplementedError);
}
