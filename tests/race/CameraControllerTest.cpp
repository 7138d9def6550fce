// tests/race/CameraControllerTest.cpp — the race camera on a straight slide with the player's
// racer: each cinematic framing stands where it should, faces the player at the start and keeps
// it in view while following it down the slide, and the boost widens the field of view to its limits.
#include "racers/RaceFixture.h"

#include "engine/render/Camera.h"
#include "race/CameraController.h"

#include <algorithm>

namespace {

constexpr int StartNode = 10;

class CameraControllerTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        LoadStraightTrack();
        rider = &AddRacer("Player", StartNode);
        PlayerController::Instance()->playerInitialNodeIndex = StartNode;
        World::ConstructionScope scope;
        GameObject* eye = GameObject::Create("Main Camera");
        camera = eye->AddComponent<Camera>();
        cameras = GameObject::Create("CameraController")->AddComponent<CameraController>();
        cameras->mainCamera = camera;
        cameras->FollowPlayer(PlayerController::Instance()->Movement(), StartNode);
    }

    void Ride() {
        StartRace();
        rider->CharacterMovement()->SetEnabled(true);
        cameras->Enable();
    }
    // Where the camera stands from the player: along the slide (+ ahead) and across it (+ right).
    Vector2 FromPlayer() const {
        const Vector3 offset = camera->GetTransform().Position() - rider->CharacterMovement()->PositionOnPath();
        return {offset.z, offset.x};
    }
    bool SeesPlayer() const {
        const Vector3 p = camera->WorldToViewportPoint(rider->CharacterMovement()->PositionOnPath());
        return p.z > 0 && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1;
    }
    // The widest the field of view gets after a surge of `multiplier`, and where it settles.
    std::pair<float, float> Surge(float multiplier) {
        cameras->ActivateSpeedBoosterEffect(multiplier);
        float widest = camera->FieldOfView();
        for (int i = 0; i < 180; ++i) {
            Frames(1);
            widest = std::max(widest, camera->FieldOfView());
        }
        return {widest, camera->FieldOfView()};
    }

    PhysicsCharacter* rider = nullptr;
    Camera* camera = nullptr;
    CameraController* cameras = nullptr;
};

TEST_F(CameraControllerTest, EachFramingStandsInItsPlaceAndKeepsThePlayerInView) {
    struct Case {
        int mode;
        int along;   // sign of the camera's place along the slide from the player
        int across;  // sign across it
    };
    // 0 behind; 1 far down the slide looking back; 2 and 3 ahead on either side, turned to the slide.
    const Case cases[] = {{0, -1, 0}, {1, 1, 0}, {2, 1, -1}, {3, 1, 1}};
    const float distance = game->GameSettings().CameraDistance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        game->GameSettings().CinematicMode = c.mode;
        plane->Initialize();
        rider = plane->AddPhysicsCharacter(*PlayerController::Instance()->Movement(), false, StartNode);
        cameras->Initialize();
        Frames(1);
        const Vector2 at = FromPlayer();
        EXPECT_GT(at.x * static_cast<float>(c.along), 0.5f * distance);
        if (c.across == 0) EXPECT_NEAR(at.y, 0, 0.01f);
        else EXPECT_NEAR(at.y, 12.0f * static_cast<float>(c.across), 0.01f);
        EXPECT_GT(camera->WorldToViewportPoint(rider->CharacterMovement()->PositionOnPath()).z, 0) << "faces the player";
        Ride();
        Frames(180);
        EXPECT_GT(rider->CharacterMovement()->DistanceCovered(), 20);
        EXPECT_GT(FromPlayer().x * static_cast<float>(c.along), 0.5f * distance) << "keeps its side while following";
        EXPECT_TRUE(SeesPlayer()) << "while following";
        cameras->Disable();
    }
    // Any other mode keeps the framing it had (here mode 3's).
    game->GameSettings().CinematicMode = 9;
    cameras->Initialize();
    EXPECT_EQ(cameras->OffsetRotation().y, -90);
}

TEST_F(CameraControllerTest, ABoostWidensTheViewUpToItsLimitAndSettlesBack) {
    struct Case {
        float zoom;
        float multiplier;
        float widest;
    };
    const Case cases[] = {{60, 1, 84}, {60, 0.9f, 75.6f}, {100, 1, 135}};
    for (const Case& c : cases) {
        game->GameSettings().CameraZoom = c.zoom;
        cameras->Initialize();
        EXPECT_FLOAT_EQ(Surge(c.multiplier).first, c.zoom) << "no surge while the camera is off";
        cameras->Enable();
        const auto [widest, settled] = Surge(c.multiplier);
        EXPECT_NEAR(widest, c.widest, 0.05f) << c.zoom << " x " << c.multiplier;
        EXPECT_FLOAT_EQ(settled, c.zoom);
    }
    // A second boost during the first starts again from the present view, never jumping back.
    cameras->ActivateSpeedBoosterEffect(1);
    Frames(20);
    const float present = camera->FieldOfView();
    cameras->ActivateSpeedBoosterEffect(1);
    Frames(1);
    EXPECT_GE(camera->FieldOfView(), present);
}

}  // namespace
