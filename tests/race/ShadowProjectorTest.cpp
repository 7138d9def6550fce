// The racer's blob shadow: the rule that shows it (facing, distance, last node) and where it
// hangs above the racer each frame.
#include "engine/math/MathTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "race/Movement.h"
#include "race/ShadowProjector.h"
#include "support/EngineTest.h"
#include "TrackFixture.h"

#include <gtest/gtest.h>

namespace {

// The rule looks at the camera's position and forward direction but not at its field of view. A
// shadow exactly side on, at a right angle to forward, counts as not in front. The distance has to
// be below 30: from z -19.9 to the shadow at 10 is 29.9 and passes, from -20 it is 30 and fails.
TEST(ShadowRule, OnOnlyInFrontOfTheCameraNearItAndBeforeTheLastNode) {
    const Vector3 shadow{0, 0, 10};
    struct Case {
        Vector3 camera;
        Vector3 forward;
        int node;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 0}, Vector3::Forward(), 5, true},
        {{0, 0, 0}, Vector3::Back(), 5, false},        // facing away
        {{0, 0, 0}, Vector3::Right(), 5, false},       // side on: not in front
        {{0, 0, -19.9f}, Vector3::Forward(), 5, true}, // 29.9 away
        {{0, 0, -20}, Vector3::Forward(), 5, false},   // 30 away
        {{0, 0, 0}, Vector3::Forward(), 19, false},    // at the last node
        {{0, 0, 0}, Vector3::Forward(), 18, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShadowProjector::IsVisible(c.camera, c.forward, shadow, 30, c.node, 19), c.visible)
            << "camera at z " << c.camera.z << ", node " << c.node;
    }
}

class ShadowProjectorTest : public EngineTest {
protected:
    // A racer on the fixture's straight slide with its shadow child, and a camera.
    void SetUp() override {
        EngineTest::SetUp();
        track = &MakeTrack();
        track->Initialize();
        GameObject* racer = GameObject::Create("Racer");
        MovementSettings settings;
        settings.tube = GameObject::Create("Tube", &racer->GetTransform());
        movement = racer->AddComponent<Movement>();
        movement->Configure(settings);
        movement->InitializeOnTrack(*track, 0);
        GameObject* eye = GameObject::Create("Camera");
        // AddShadow hands the shadow no camera; the tag marks this one as the main camera.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
    }

    ShadowProjector& AddShadow(bool isPlayer) {
        GameObject* shadow = GameObject::Create("Shadow", &movement->GetTransform());
        // The member follows the shadow added last. A second call leaves the first shadow on the
        // racer and redirects the pointer to the new projector.
        projector = shadow->AddComponent<Projector>();
        return *shadow->AddComponent<ShadowProjector>(isPlayer);
    }

    // Rides at horizontal 0.5, halfway to the edge, where the wall is tilted and the slide's own
    // up differs from world up.
    void Ride(float distance) { movement->Move({distance, 0.5f, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f}); }

    Track* track = nullptr;
    Movement* movement = nullptr;
    Camera* camera = nullptr;
    Projector* projector = nullptr;
};

TEST_F(ShadowProjectorTest, OnlyThePlayersShadowStartsSwitchedOn) {
    // No frame runs in this test, so it sees the starting state alone, before the visibility rule
    // has had a say.
    AddShadow(false);
    EXPECT_FALSE(projector->Enabled());
    AddShadow(true);
    EXPECT_TRUE(projector->Enabled());
}

TEST_F(ShadowProjectorTest, ItHangsAboveThePathPointAndCastsDownTheWall) {
    ShadowProjector& shadow = AddShadow(false);
    Ride(10);
    // The camera stands about 10 units behind the shadow and looks along the slide, so every
    // condition of the rule holds. Each later step breaks just one: first the direction, then the
    // distance, with 50 units between z -40 and 10.
    camera->GetTransform().SetPositionAndRotation({0, 6, 0}, Quaternion::LookRotation(Vector3::Forward()));
    Frames(2);
    EXPECT_TRUE(projector->Enabled()) << "any racer's shadow shows in front of the camera";
    EXPECT_TRUE(Near<Vector3>(shadow.GetTransform().Position(), movement->PositionOnPath() + movement->Up() * 1.5f, 1e-4f));
    // The shadow is placed along the path's Up but cast against RotatedUp, so it falls onto the
    // tilted wall under the racer and not straight down.
    EXPECT_TRUE(Near<Vector3>(shadow.GetTransform().Forward(), -movement->RotatedUp(), 1e-4f));
    EXPECT_GT(Vector3::Dot(movement->RotatedUp(), Vector3::Up()), 0.1f);
    EXPECT_LT(Vector3::Dot(movement->RotatedUp(), Vector3::Up()), 0.99f) << "off the centre line the wall tilts";

    camera->GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Back()));
    Frames(1);
    EXPECT_FALSE(projector->Enabled()) << "the camera looks away";
    camera->GetTransform().SetPositionAndRotation({0, 6, -40}, Quaternion::LookRotation(Vector3::Forward()));
    Frames(1);
    EXPECT_FALSE(projector->Enabled()) << "too far behind";
}

TEST_F(ShadowProjectorTest, ItGoesOutAtTheLastNodeAndStaysPutWhileTheMovementIsOff) {
    AddShadow(true);
    camera->GetTransform().SetPositionAndRotation({0, 6, 20}, Quaternion::LookRotation(Vector3::Forward()));
    Ride(30);
    Frames(1);
    EXPECT_TRUE(projector->Enabled());
    // The racer is still ahead of the camera and within 30 units of it, so reaching node 19 is
    // what puts the shadow out.
    Ride(100);
    ASSERT_EQ(movement->CurrentNodeIndex(), 19);
    Frames(1);
    EXPECT_FALSE(projector->Enabled()) << "the racer has left the slide for the pool";

    // Back on the slide and in plain view, but with its movement switched off.
    movement->SetEnabled(false);
    // Node 0 is 8 units along the slide from the new camera position, and SetPosition leaves the
    // view direction as it was, so the rule itself would show the shadow. It stays dark because
    // the disabled movement keeps the projector in its last state.
    movement->InitializeOnTrack(*track, 0);
    camera->GetTransform().SetPosition({0, 6, -8});
    Frames(1);
    EXPECT_FALSE(projector->Enabled()) << "nothing changes while the racer's movement is switched off";
}

}  // namespace
