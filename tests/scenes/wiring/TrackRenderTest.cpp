// A shipped track in the real window: seen from a racer's chase camera the slide's water is
// drawn where the racers ride, and from the side its white shell; both vanish with the pieces.
#include "engine/render/RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "race/Track.h"
#include "race/slidekit/SlideCrossSection.h"
#include "scenes/wiring/TrackScenes.h"


namespace {

class TrackRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const auto content = LoadStoredTrack(1);
        ASSERT_TRUE(content) << "the first shipped track does not load (see the log)";
        track = &BuildTrackScene(content);
        // The track scene brings its sun; the tests turn it where they need the light.
        ASSERT_NE(Light::Sun(), nullptr);
        sun = &Light::Sun()->GetGameObject();
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->SetClipPlanes(0.3f, 1000);
    }

    Vector3 Node(int i) const { return (*track->Slide()->Nodes())[static_cast<size_t>(i)].Position(); }
    Vector3 Normal(int i) const { return (*track->Slide()->Nodes())[static_cast<size_t>(i)].Normal(); }

    // The colour at a world point with the slide drawn, and with its pieces hidden.
    std::pair<Color, Color> WithAndWithout(const Vector3& point, const std::string& name) {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_GT(screen.z, 0) << "in front of the camera";
        const Color with = Capture(name).At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        track->Slide()->GetTransform().Find("Pieces")->GetGameObject().SetActive(false);
        const Color without = Capture(name + "-bare").At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        return {with, without};
    }

    Track* track = nullptr;
    Camera* camera = nullptr;
    GameObject* sun = nullptr;
};

TEST_F(TrackRenderTest, TheChaseCameraSeesWaterWhereTheRacersRide) {
    const int at = 200;  // the long straight after the first curve
    const Vector3 forward = (Node(at + 1) - Node(at)).Normalized();
    camera->GetTransform().SetPosition(Node(at) + Normal(at) * 9 - forward * 14);
    camera->GetTransform().LookAt(Node(at) + forward * 20, Normal(at));
    const auto [with, without] = WithAndWithout(Node(at + 6) + Normal(at + 6) * 0.05f, "chase");
    EXPECT_GT(Difference(with, without), 0.15f) << "the slide covers what lies behind it";
    EXPECT_GT(with.b, with.r + 0.1f) << "blue water";
}

TEST_F(TrackRenderTest, FromTheSideTheShellIsWhite) {
    const int at = 200;
    const Vector3 forward = (Node(at + 1) - Node(at)).Normalized();
    const Vector3 right = Vector3::Cross(Normal(at), forward).Normalized();
    const Vector3 equator = Node(at) + Normal(at) * SlideCrossSection::HalfDepth + right * (SlideCrossSection::HalfWidth + 0.3f);
    camera->GetTransform().SetPosition(equator + right * 25);
    camera->GetTransform().LookAt(equator);
    sun->GetTransform().SetRotation(Quaternion::LookRotation(-right - Vector3::Up()));
    const auto [with, without] = WithAndWithout(equator, "side");
    EXPECT_GT(Difference(with, without), 0.15f);
    EXPECT_GT(std::min({with.r, with.g, with.b}), 0.55f) << "a white shell, lit";
}

}  // namespace
