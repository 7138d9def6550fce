// The race's pieces in the real window on a shipped track, seen from behind: a booster pad glows
// cyan with yellow chevrons, a ramp stands out orange on the water, and a racer from the racer
// template sits on the slide where its path movement puts it.
#include "engine/render/RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "race/Movement.h"
#include "race/Track.h"
#include "racers/CharacterController.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/wiring/RacePrefabs.h"
#include "scenes/wiring/TrackScenes.h"

namespace {

class RaceLookRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const auto content = LoadStoredTrack(1);
        ASSERT_TRUE(content) << "the first shipped track does not load (see the log)";
        track = &BuildTrackScene(content);
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->SetClipPlanes(0.3f, 1000);
        Frames(1);  // the slide gathers its boosters and ramps
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame();
    }
    // Looks down the slide at a point from `back` nodes behind it, as the race camera does.
    void LookAt(const SlideElement& element, int back) {
        const auto& nodes = *track->Slide()->Nodes();
        const int at = element.ClosestNodeIndex();
        const PathNode& from = nodes[static_cast<size_t>(at - back)];
        camera->GetTransform().SetPosition(from.Position() + from.Normal() * 5);
        camera->GetTransform().LookAt(element.SurfacePosition(), from.Normal());
    }
    Color At(const Image& image, const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0);
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    Vector3 OnSurface(const SlideElement& element, Vector3 local) const {
        return element.SurfacePosition() + element.SurfaceRotation() * local;
    }

    Track* track = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RaceLookRenderTest, ABoosterPadGlowsWithYellowChevrons) {
    const SlideElement& booster = *track->Slide()->SpeedBoosters()[1];
    LookAt(booster, 6);
    const Image image = Capture("booster");
    const Color pad = At(image, OnSurface(booster, {0.9f, 0.1f, 1.6f}));
    EXPECT_GT(pad.b, 0.7f);
    EXPECT_GT(pad.g, 0.6f);
    EXPECT_LT(pad.r, pad.b - 0.2f) << "cyan";
    const Color chevron = At(image, OnSurface(booster, {0, 0.15f, 1.4f}));
    EXPECT_GT(chevron.r, 0.8f);
    EXPECT_GT(chevron.g, 0.7f);
    EXPECT_LT(chevron.b, chevron.r - 0.25f) << "yellow";
}

TEST_F(RaceLookRenderTest, ARampStandsOutOrangeOnTheWater) {
    const SlideElement& ramp = *track->Slide()->Ramps()[0];
    LookAt(ramp, 6);
    const Image image = Capture("ramp");
    const Color slope = At(image, OnSurface(ramp, {0, 1.0f, 2.6f}));  // inside the wedge, behind its slope
    EXPECT_GT(slope.r, 0.6f);
    EXPECT_LT(slope.b, slope.r - 0.3f) << "orange, not the blue water";
}

TEST_F(RaceLookRenderTest, ARacerFromTheTemplateSitsOnTheSlideInItsSkin) {
    CharacterController* roster = AddCharacterController(*GameObject::Create("CharacterController"));
    ASSERT_NE(roster, nullptr);
    const SlideElement& booster = *track->Slide()->SpeedBoosters()[1];
    GameObject* racer = Object::Instantiate(RacePrefabs::Racer());
    Movement& movement = *racer->GetComponent<Movement>();
    roster->AddCharacter(*racer, movement, false, 0);
    const int node = booster.ClosestNodeIndex() - 8;
    movement.InitializeOnTrack(*track, node);
    const float distance = (*track->Slide()->NodeDistances())[static_cast<size_t>(node)];
    for (int i = 0; i < 30; ++i) {
        movement.Move({distance + 0.01f * static_cast<float>(i), 0.2f, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
        Frames(1);
    }
    LookAt(booster, 14);
    const Image with = Capture("racer");
    racer->SetActive(false);
    const Image without = Capture("racer-gone");
    // Left, right and in front of the rider its tube covers the water it rests on.
    const Vector3 centre = movement.WorldPosition() + movement.Up() * 0.24f;
    for (const Vector3& side : {movement.Right(), -movement.Right(), -movement.Forward()}) {
        const Vector3 point = centre + side * 0.5f;
        EXPECT_GT(Difference(At(with, point), At(without, point)), 0.25f);
    }
}

}  // namespace
