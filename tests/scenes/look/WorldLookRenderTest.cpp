// A track's start as the race camera frames it behind the player, in the real window: the frame
// is a picture (not blank), the sky is at the top, the slide's water runs through the middle, and
// the ground far ahead fades into the fog toward the horizon.
#include "engine/render/RenderFixture.h"

#include "engine/render/Camera.h"
#include "race/Track.h"
#include "scenes/look/WorldLook.h"
#include "scenes/wiring/TrackScenes.h"


#include <algorithm>

namespace {

class WorldLookRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const auto content = LoadStoredTrack(1);
        ASSERT_TRUE(content) << "the first shipped track does not load (see the log)";
        name = content->Stored.Name;
        track = &BuildTrackScene(content);
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        // Far enough to draw the sea well past the fog's end.
        camera->SetClipPlanes(0.3f, 2500);
        camera->SetFieldOfView(60);
        PlaceAtStart(5);
        Engine::Frame();  // the scene starts: fog distances, finish line
    }

    // The race camera's start framing (60 degrees, 3 up, 6 back, tilted down 15) behind a racer
    // at `node`.
    void PlaceAtStart(int node) {
        const auto& nodes = *track->Slide()->Nodes();
        const Vector3 p = nodes[static_cast<size_t>(node)].Position();
        const Vector3 up = nodes[static_cast<size_t>(node)].Normal();
        const Vector3 forward = (nodes[static_cast<size_t>(node) + 1].Position() - p).Normalized();
        camera->GetTransform().SetPositionAndRotation(p + up * 3 - forward * 6,
                                                      Quaternion::LookRotation(forward, up) * Quaternion::Euler(15, 0, 0));
    }

    // Mean colour of a small square of pixels around (x, y).
    static Color Patch(const Image& image, int x, int y) {
        Color sum(0, 0, 0, 0);
        int n = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                sum = sum + image.At(std::clamp(x + dx, 0, image.width - 1), std::clamp(y + dy, 0, image.height - 1));
                ++n;
            }
        }
        return sum * (1.0f / static_cast<float>(n));
    }

    Track* track = nullptr;
    Camera* camera = nullptr;
    std::string name;
};

TEST_F(WorldLookRenderTest, SkyAtTheTopWaterThroughTheMiddleFogTowardTheHorizon) {
    const Image frame = Capture("start");
    ASSERT_EQ(frame.width, Width);

    // Not blank: the frame holds clearly different colours.
    float spread = 0;
    const Color corner = frame.At(0, 0);
    for (int y = 0; y < frame.height; y += 8) {
        for (int x = 0; x < frame.width; x += 8) spread = std::max(spread, Difference(frame.At(x, y), corner));
    }
    EXPECT_GT(spread, 0.6f) << "one flat colour";

    // The sky along the top: bright and blue, between the theme's horizon and zenith.
    const TrackLookTheme& theme = WorldLook::Get().ThemeOf(name);
    for (const int x : {Width / 4, Width / 2, 3 * Width / 4}) {
        const Color sky = Patch(frame, x, Height - 4);
        EXPECT_GT(sky.b, sky.r + 0.1f) << "x " << x;
        EXPECT_LT(Difference(sky, Color::Lerp(theme.SkyHorizon, theme.SkyZenith, 0.4f)), 0.45f) << "x " << x;
    }

    // The slide's water down the middle of the frame, below the horizon.
    for (const float share : {0.15f, 0.35f, 0.55f}) {
        const Color water = Patch(frame, Width / 2, static_cast<int>(Height * share));
        EXPECT_GT(water.b, water.r + 0.25f) << "height " << share;
        EXPECT_GT(water.b, 0.6f) << "bright water at height " << share;
    }

    // Far ahead, down on the ground near the horizon, the fog has taken over: that point is the
    // fog's colour, and without the fog it is not.
    const Transform& eye = camera->GetTransform();
    const Vector3 ahead = Vector3(eye.Forward().x, 0, eye.Forward().z).Normalized();
    const float ground = track->Slide()->Nodes()->back().Position().y - 3;
    const Vector3 far = Vector3(eye.Position().x, ground, eye.Position().z) + ahead * 1800;
    const Vector3 screen = camera->WorldToScreenPoint(far);
    ASSERT_GT(screen.z, 0);
    ASSERT_TRUE(screen.x > 2 && screen.x < Width - 3 && screen.y > 2 && screen.y < Height - 3) << "the horizon is in view";
    const Color fogged = Patch(frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_LT(Difference(fogged, RenderSettings::FogColor()), 0.12f) << "the distance is the fog's colour";
    RenderSettings::SetFog(false);
    const Color clear = Patch(Capture("nofog"), static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_GT(Difference(clear, fogged), 0.2f) << "and that is the fog's doing";
}

}  // namespace
