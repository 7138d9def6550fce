// Path movement: placing a racer from its distance and horizontal position, stepping node by
// node both ways, the finish and the glide into the pool, the tube, trails and the flash.
#include "engine/core/Time.h"
#include "engine/math/MathTestUtil.h"
#include "flow/GameController.h"
#include "race/Movement.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "TrackFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr float Eps = 1e-4f;

// Builds a step with an upright body and neutral blends, so a test spells out just the values it
// is about. Distance is measured along the slide from node 0, and the fixture's nodes lie 2 apart.
MovementData At(float distance, float horizontal = 0, float elevation = 0, float horizontalDelta = 0) {
    return {distance, horizontal, {0, 1}, elevation, 0, horizontalDelta, false, 0.5f, 1, 0.5f};
}

class MovementTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        GameObject::Create("GameController")->AddComponent<GameController>()->gameSettings.IsBackBumpGlow = true;
    }
    void TearDown() override {
        // Preferences close after the engine's teardown, so they are still open while the scene is
        // taken down. The folder is a member and goes later still, once its files are closed.
        EngineTest::TearDown();
        Preferences::Close();
    }

    // A racer with a tube, an animated character, two trails, trail particles and a back-bump effect.
    Movement& MakeRacer(MovementSettings settings = {}) {
        GameObject* racer = GameObject::Create("Racer");
        GameObject* tube = GameObject::Create("Tube", &racer->GetTransform());
        animator = GameObject::Create("Character", &tube->GetTransform())->AddComponent<Animator>();
        for (const char* name : {"TrailLeft", "TrailRight"}) GameObject::Create(name, &racer->GetTransform())->AddComponent<TrailRenderer>();
        const auto effect = [&](const char* name) {
            GameObject* object = GameObject::Create(name, &racer->GetTransform());
            // The object is inactive while the system is added, so PlayOnAwake is already cleared
            // when the activation below wakes it.
            object->SetActive(false);
            auto* particles = object->AddComponent<ParticleSystem>();
            particles->PlayOnAwake = false;
            object->SetActive(true);
            return particles;
        };
        trail = effect("TrailParticles");
        bump = effect("BumpParticles");
        settings.tube = tube;
        settings.trailParticleSystems = {trail};
        // A bump effect given by the caller is kept, while the tube and trail are always replaced.
        // A null one is filled in here, so a racer without the effect has to be configured again
        // afterwards.
        if (!settings.backBumpParticleSystem) settings.backBumpParticleSystem = bump;
        auto* movement = racer->AddComponent<Movement>();
        movement->Configure(settings);
        return *movement;
    }

    TempFolder folder;
    // These point into the racer made last; another call to MakeRacer redirects them.
    Animator* animator = nullptr;
    ParticleSystem* trail = nullptr;
    ParticleSystem* bump = nullptr;
};

TEST_F(MovementTest, InitializePutsTheRacerOnItsNodeWithEveryFinishFlagDown) {
    Track& track = MakeTrack(TrackFixture().Center({{0, 0, 60}}));
    track.Initialize();
    Movement& m = MakeRacer();
    // Node 3 lies at distance 6. The racer stands on it but already counts as being in the next
    // segment, hence index 4. Forward is the vector from node to node, of length 2 here, and not a
    // unit vector.
    m.InitializeOnTrack(track, 3);
    EXPECT_EQ(m.CurrentNodeIndex(), 4) << "it enters the segment after its node";
    EXPECT_FLOAT_EQ(m.DistanceCovered(), 6);
    EXPECT_TRUE(Near<Vector3>(m.CachedTransform().Position(), {0, 0, 6}, Eps));
    EXPECT_TRUE(Near<Vector3>(m.PositionOnPath(), {0, Movement::SlideHeight, 6}, Eps));
    EXPECT_TRUE(Near<Vector3>(m.Forward(), {0, 0, 2}, Eps));

    m.Move(At(100));
    ASSERT_TRUE(m.IsFinishLineReached());
    // Placing the racer again must clear all three finish flags, or a racer used for a second run
    // would count as finished and ignore its moves.
    m.InitializeOnTrack(track, 0);
    EXPECT_FALSE(m.IsFinishLineReached());
    EXPECT_FALSE(m.IsNearFinishLine());
    EXPECT_FALSE(m.IsFinishTransitionDone());
    EXPECT_EQ(m.CurrentNodeIndex(), 1);
}

TEST_F(MovementTest, TheCrossSectionPlacesTheRacerAndLiftsItPastTheEdges) {
    Track& track = MakeTrack();
    MovementSettings settings;
    settings.yOffset = 0.5f;
    Movement& m = MakeRacer(settings);
    m.InitializeOnTrack(track, 0);
    struct Case {
        float raw;
        float horizontal;
        float across;  // along Right
        float height;  // along Up, from the path point
    };
    const float a = SlideCrossSection::HalfWidth, b = SlideCrossSection::HalfDepth;
    // The cross-section is the lower half of an ellipse: at horizontal h the surface lies b *
    // sqrt(1 - h * h) below the centre. At the limit of 0.95 the root is about 0.31, so the racer
    // is already high up the wall.
    const float atEdge = -b * Mathf::Sqrt(1 - 0.95f * 0.95f);
    const Case cases[] = {
        {0, 0, 0, -b + 0.5f + 0.25f},
        {0.5f, 0.5f, a * 0.5f, -b * Mathf::Sqrt(0.75f) + 0.5f + 0.25f},
        {1.3f, 0.95f, a * 0.95f, atEdge + 0.5f + 0.3f + 0.25f},
        {-1.3f, -0.95f, -a * 0.95f, atEdge + 0.5f + 0.3f + 0.25f},
    };
    // A raw value of 1.3 is held at 0.95 for the place across the slide, while RawHorizontal still
    // reports 1.3. The height then gains 0.3 on top of the 0.5 offset and the 0.25 elevation.
    for (const Case& c : cases) {
        m.Move(At(5, c.raw, 0.25f));
        EXPECT_FLOAT_EQ(m.Horizontal(), c.horizontal);
        EXPECT_FLOAT_EQ(m.RawHorizontal(), c.raw);
        EXPECT_FLOAT_EQ(m.CurrentElevation(), 0.25f);
        EXPECT_TRUE(Near<Vector3>(m.PositionOnPath(), {0, Movement::SlideHeight, 5}, Eps));
        EXPECT_TRUE(Near<Vector3>(m.WorldPosition() - m.PositionOnPath(), m.Right() * c.across + m.Up() * c.height, 1e-3f));
        EXPECT_TRUE(Near<Vector3>(m.CachedTransform().Position(), m.WorldPosition(), Eps));
    }
}

TEST_F(MovementTest, RacersStepNodeByNodeBothWaysButNeverBackBelowNodeOne) {
    Track& track = MakeTrack();
    Movement& m = MakeRacer();
    m.InitializeOnTrack(track, 2);
    // After a move the current node is the last one passed, so 21 gives node 10 at 20, and 9 gives
    // node 4 at 8. A single move has to step over as many nodes as the distance asks for, in
    // either direction.
    m.Move(At(21));
    EXPECT_EQ(m.CurrentNodeIndex(), 10) << "several nodes in one step";
    EXPECT_TRUE(Near<Vector3>(m.PositionOnPath(), {0, Movement::SlideHeight, 21}, Eps));
    m.Move(At(9));
    EXPECT_EQ(m.CurrentNodeIndex(), 4);
    m.Move(At(-50));
    EXPECT_EQ(m.CurrentNodeIndex(), 1) << "pushed far back, it stops at node 1";
    EXPECT_TRUE(Near<Vector3>(m.PositionOnPath(), {0, Movement::SlideHeight, 2}, 1e-3f));
    EXPECT_FALSE(m.IsNearFinishLine());
    // At 35 the racer is between nodes 17 and 18, one segment short of the last. The near flag
    // goes up at 36.5, between 18 and 19, while the finish itself waits for 38.
    m.Move(At(35));
    EXPECT_FALSE(m.IsNearFinishLine());
    m.Move(At(36.5f));
    EXPECT_EQ(m.CurrentNodeIndex(), 18);
    EXPECT_TRUE(m.IsNearFinishLine()) << "in the last segment";
    EXPECT_FALSE(m.IsFinishLineReached());
}

TEST_F(MovementTest, TheLastNodesDistanceFinishesAndTheSidewaysSpeedPicksTheSide) {
    struct Case {
        float horizontalDelta;
        Vector3 spot;
    };
    const Vector3 left{-9, 0, 50}, centre{0, 0, 50}, right{9, 0, 50};
    // The sideways speed has to exceed 0.1 to choose a side, so exactly 0.1 either way still leads
    // to the centre. With a single spot per side, the spot reveals which list was used.
    for (const Case& c : {Case{0.1f, centre}, Case{-0.1f, centre}, Case{0.11f, right}, Case{-0.11f, left}}) {
        Track& track = MakeTrack(TrackFixture().Left({left}).Center({centre}).Right({right}));
        track.Initialize();
        Movement& m = MakeRacer();
        m.InitializeOnTrack(track, 0);
        m.Move(At(37.999f, 0, 0, c.horizontalDelta));
        EXPECT_FALSE(m.IsFinishLineReached());
        m.Move(At(38, 0, 0, c.horizontalDelta));
        EXPECT_TRUE(m.IsFinishLineReached()) << "exactly the last node's distance finishes";
        EXPECT_EQ(m.EndAreaPosition(), c.spot) << c.horizontalDelta;
    }
}

TEST_F(MovementTest, AMoveAfterTheFinishChangesNothing) {
    Track& track = MakeTrack();
    Movement& m = MakeRacer();
    m.InitializeOnTrack(track, 0);
    // The finishing step keeps its own distance, 39 and not the last node's 38, but its horizontal
    // value of 0.4 reads back as 0.
    m.Move({39, 0.4f, {1, 0}, 0, 10, 0, false, 0.2f, 1, 0.7f});
    ASSERT_TRUE(m.IsFinishLineReached());
    const Vector3 spot = m.EndAreaPosition();
    // Started by hand as a probe: a step with an airborne height stops these particles, so their
    // still emitting shows that the late move was dropped before it reached the trail code.
    trail->Play();
    m.Move({12, -0.8f, {0, 1}, 1, 30, 5, false, 0.9f, 1, 0.1f});
    EXPECT_FLOAT_EQ(m.DistanceCovered(), 39);
    EXPECT_FLOAT_EQ(m.RawHorizontal(), 0);
    EXPECT_FLOAT_EQ(m.CurrentElevation(), 0);
    EXPECT_EQ(m.CurrentNodeIndex(), 19);
    EXPECT_EQ(m.EndAreaPosition(), spot);
    EXPECT_TRUE(trail->IsEmitting()) << "the airborne height was not taken either";
}

TEST_F(MovementTest, TrailParticlesAndWakesStopInTheAirAndRestartOnceOnLanding) {
    Track& track = MakeTrack();
    Movement& m = MakeRacer();
    m.InitializeOnTrack(track, 0);
    const auto wakes = m.GetGameObject().GetComponentsInChildren<TrailRenderer>();
    ASSERT_EQ(wakes.size(), 2u);
    m.Move(At(4));
    m.Move(At(5));
    EXPECT_FALSE(trail->IsEmitting()) << "on the water nothing is started";
    // Moves on the water do not start the particles, so the test has to do it before it can see
    // the flight stop them.
    trail->Play();
    m.Move(At(6, 0, 1.5f));
    EXPECT_FALSE(trail->IsEmitting()) << "stopped in the air";
    for (const TrailRenderer* wake : wakes) EXPECT_FALSE(wake->Emitting) << "no wake hangs in the air";
    m.Move(At(7, 0, 2.5f));
    m.Move(At(8));
    EXPECT_TRUE(trail->IsEmitting()) << "restarted on landing";
    for (const TrailRenderer* wake : wakes) EXPECT_TRUE(wake->Emitting) << "the wakes lie on the water again";
    // Stopping them by hand shows that the restart belongs to the change from air to water. If it
    // depended on merely being on the water, the next two moves would switch them on again.
    trail->Stop();
    m.Move(At(9));
    m.Move(At(10));
    EXPECT_FALSE(trail->IsEmitting()) << "only once per landing";
}

TEST_F(MovementTest, EachFrameTheTubeTurnsToItsHeadingAndTheTrailsFollow) {
    // The ride goes to distance 129, and the default track would already finish it at 38.
    Track& track = MakeTrack(TrackFixture().Nodes(200));
    Movement& m = MakeRacer();
    m.InitializeOnTrack(track, 0);
    Frames(1);
    const float heading = 30;
    const Vector2 bodyUp{Mathf::Sin(heading * Mathf::Deg2Rad), Mathf::Cos(heading * Mathf::Deg2Rad)};
    // The tube approaches its heading over several frames, so the heading is held for two seconds
    // before the angle is compared. The last step has i = 119 and thus distance 129, which the
    // Speed parameter must show.
    for (int i = 0; i < 120; ++i) {
        m.Move({10 + i * 1.0f, 0.5f, bodyUp, 0, 0, 0, false, 0.3f, 1, 0.6f});
        Frames(1);
    }
    // The body's heading is swapped into the tube's face direction: atan2(up.x, up.y) about RotatedUp.
    const Quaternion qa = Quaternion::AngleAxis(Mathf::Atan2(bodyUp.x, bodyUp.y) * Mathf::Rad2Deg, m.RotatedUp());
    // The heading is applied to Forward twice, so a body turned by 30 degrees faces the tube 60
    // degrees round. The up axis is unaffected, since qa turns about it.
    const Quaternion want = Quaternion::LookRotation(qa * (qa * m.Forward()), qa * m.RotatedUp()) * Quaternion::Euler(-90, 0, 0);
    EXPECT_LT(Quaternion::Angle(m.Tube()->GetTransform().Rotation(), want), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("HorizontalBlend"), 0.3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("VerticalBlend"), 0.6f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 129) << "distance since the start node";

    // Trails sit either side of the racer, turned with it round the cross-section.
    const Vector2 p = Movement::FindEllipseSegmentIntersections(0.5f);
    // The added 90 makes the lowest point of the slide the zero: straight below the centre atan2
    // gives -90, so Right is not turned at all. Further up the wall the pair of trails tilts with
    // the surface.
    const Vector3 q = Quaternion::AngleAxis(Mathf::Atan2(p.y, p.x) * Mathf::Rad2Deg + 90, m.Forward()) * m.Right();
    const Transform* left = m.GetTransform().Find("TrailLeft");
    const Transform* right = m.GetTransform().Find("TrailRight");
    // Forward spans a whole segment, so subtracting it sets the trails back by a node's spacing
    // and not by one unit.
    const Vector3 at = m.CachedTransform().Position() + m.RotatedUp() * 0.8f - m.Forward();
    EXPECT_TRUE(Near<Vector3>(left->Position(), at + q, 1e-3f));
    EXPECT_TRUE(Near<Vector3>(right->Position(), at - q, 1e-3f));
}

TEST_F(MovementTest, AfterTheFinishTheRacerGlidesIntoItsSpot) {
    Track& track = MakeTrack(TrackFixture().Center({{0, -1.5f, 62}}));
    track.Initialize();
    Movement& m = MakeRacer();
    m.InitializeOnTrack(track, 0);
    m.Move(At(37));
    m.Move(At(38));
    ASSERT_TRUE(m.IsFinishLineReached());
    const Vector3 spot = m.EndAreaPosition();
    float last = (m.CachedTransform().Position() - spot).Magnitude();
    int frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the racer never gets there, and the
    // check after it then fails.
    while (!m.IsFinishTransitionDone() && frames < 600) {
        Frames(1);
        const float now = (m.CachedTransform().Position() - spot).Magnitude();
        ASSERT_LT(now, last) << "always closer";
        last = now;
        ++frames;
    }
    EXPECT_TRUE(m.IsFinishTransitionDone());
    // The transition counts as done once the squared distance is below 30, which is roughly 5.5
    // units from the spot, so the flag does not mean that the racer has arrived.
    EXPECT_LT(last * last, 30);
    EXPECT_GT(frames, 10) << "a glide, not a jump";
    // The finish time replaces the distance in the Speed parameter: a glide of 60 frames would
    // read 1 s / 3, about 0.333.
    EXPECT_NEAR(animator->GetFloat("Speed"), frames / 60.0f / 3, 1e-3f) << "the finish time runs a third as fast";
    EXPECT_FLOAT_EQ(animator->GetFloat("HorizontalBlend"), 0.5f);
    Frames(120);
    EXPECT_TRUE(m.IsFinishTransitionDone()) << "and stays so";
}

TEST_F(MovementTest, ABackBumpFlashesUpAndDownAndRestartsFromZero) {
    Track& track = MakeTrack();
    MovementSettings settings;
    settings.isBackBumpParticleEffect = true;
    Movement& m = MakeRacer(settings);
    m.InitializeOnTrack(track, 0);
    Frames(1);
    m.ShowBackBumpEffect();
    EXPECT_TRUE(bump->IsPlaying());
    float peak = 0;
    int rising = 0;
    // Sixty frames cover the whole flash, 24 up and 24 down. Counting just the frames that set a
    // new peak measures the rise alone.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (m.OverlayAlpha() > peak) {
            peak = m.OverlayAlpha();
            ++rising;
        }
    }
    EXPECT_FLOAT_EQ(peak, 1);
    EXPECT_NEAR(rising, 24, 1) << "0.4 s up at 2.5 per second";
    EXPECT_FLOAT_EQ(m.OverlayAlpha(), 0) << "and 0.4 s down";

    m.ShowBackBumpEffect();
    // Twelve frames bring the flash to about 0.5. Had the second bump let it run on, the next
    // frame would be brighter; starting over leaves it near 0.04.
    Frames(12);
    const float halfway = m.OverlayAlpha();
    m.ShowBackBumpEffect();
    Frames(1);
    EXPECT_LT(m.OverlayAlpha(), halfway) << "a second bump starts the flash again from 0";
}

TEST_F(MovementTest, WithoutABackBumpEffectNothingHappens) {
    Track& track = MakeTrack();
    Movement& m = MakeRacer();
    // MakeRacer puts its own effect in place of a null one, so the effect is taken out through a
    // second Configure. The missing effect holds back the overlay flash as well as the particles.
    MovementSettings settings = m.Settings();
    settings.backBumpParticleSystem = nullptr;
    m.Configure(settings);
    m.InitializeOnTrack(track, 0);
    Frames(1);
    m.ShowBackBumpEffect();
    Frames(10);
    EXPECT_FLOAT_EQ(m.OverlayAlpha(), 0);
    EXPECT_FALSE(bump->IsPlaying());
}

TEST_F(MovementTest, NodeQueriesAnswerZeroPastTheEnd) {
    Track& track = MakeTrack();
    Movement& m = MakeRacer();
    m.InitializeOnTrack(track, 0);
    // Distance 3 lies between nodes 1 and 2, so the two queries return the ends of that segment,
    // at 2 and 4.
    m.Move(At(3));
    EXPECT_EQ(m.CurrentNodePosition(), Vector3(0, 0, 2));
    EXPECT_EQ(m.NextNodePosition(), Vector3(0, 0, 4));
    m.Move(At(36.5f));
    ASSERT_EQ(m.CurrentNodeIndex(), 18);
    EXPECT_EQ(m.CurrentNodePosition(), Vector3(0, 0, 36));
    // Node 19 does exist, at 38, but the query answers zero once the racer is in the last segment,
    // so callers cannot use it to find the finish.
    EXPECT_EQ(m.NextNodePosition(), Vector3::Zero()) << "node 19 is the last; no segment after it";
    EXPECT_EQ(MakeRacer().CurrentNodePosition(), Vector3::Zero()) << "before Initialize";
}

}  // namespace
