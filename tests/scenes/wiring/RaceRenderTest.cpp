// The game as a player sees it, in a real 540 x 960 window: the main scene as the game builds
// it, with the bot at the controls, the race camera and the race screens, captured to PNG at
// the start of a race and halfway down the slide. Coarse checks of what a player notices first:
// a picture rather than a blank or one-colour frame, sky across the top, the slide running up
// through the middle and the player's tube drawn low in the middle. With KEEP_CAPTURES set the
// PNGs stay in the temporary folder for a look.
#include "engine/core/Random.h"

#include "engine/render/Camera.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "engine/ui/RectTransform.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"
#include "support/BotRaces.h"
#include "support/GameWindowFixture.h"
#include "support/SteadyWindow.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <set>

namespace {

class RaceRenderTest : public GameWindowFixture {
protected:
    void SetUp() override {
        StartOnGameWindow();
        if (HasFailure()) return;
        RenderSettings::Reset();
        ASSERT_TRUE(BotRaces::Install());
        Random::InitState(0x5EED);  // the same race whatever ran before it in this process
        ASSERT_TRUE(BotRaces::LoadAtLevel(1));
        ASSERT_TRUE(BotRaces::FramesUntil([] { return BotRaces::In(GameState::Race); }, 600)) << "the bot presses the race button";
    }

    void TearDown() override {
        Time::SetTimeScale(1);
        BotRaces::Uninstall();
        RenderFixture::TearDown();
        Preferences::Close();
    }

    static void Frames(int n) { for (int i = 0; i < n; ++i) Engine::Frame(); }

    static const Movement& Player() { return *PlayerController::Instance()->Movement(); }
    static const Camera& RaceCamera() { return *CameraController::Instance()->Camera(); }
    static const Slide& TheSlide() { return *TrackController::Instance()->Track()->Slide(); }
    static Vector3 SlideNode(int i) {
        const auto& nodes = *TheSlide().Nodes();
        const size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(nodes.size()) - 1));
        return TheSlide().GetTransform().TransformPoint(nodes[at].Position());
    }

    // The frame as it is, and the same frame with the object hidden; the world stands still
    // between the two (time scale 0 stops the physics step the racers and the camera move in).
    struct WithAndWithout {
        Image with;
        Image without;
    };
    WithAndWithout CaptureHiding(GameObject& object, const std::string& name) {
        Time::SetTimeScale(0);
        WithAndWithout frames;
        frames.with = Capture(name);
        object.SetActive(false);
        frames.without = Capture(name + "-hidden");
        object.SetActive(true);
        Time::SetTimeScale(1);
        return frames;
    }

    // Pixels in a box of `half` pixels about a screen point that differ between the two frames.
    static int ChangedAround(const WithAndWithout& frames, const Vector3& screen, int half) {
        int changed = 0;
        for (int y = std::max(0, int(screen.y) - half); y < std::min(frames.with.height, int(screen.y) + half); ++y)
            for (int x = std::max(0, int(screen.x) - half); x < std::min(frames.with.width, int(screen.x) + half); ++x)
                changed += Difference(frames.with.At(x, y), frames.without.At(x, y)) > 0.15f;
        return changed;
    }

    // Each named widget changes more than a sixth of the square about its centre (as wide as the
    // widget's shorter side) between the two frames: it is drawn where it stands.
    static void ExpectDrawn(const WithAndWithout& frames, std::initializer_list<const char*> widgets) {
        for (const char* name : widgets) {
            GameObject* widget = GameObject::Find(name);
            ASSERT_NE(widget, nullptr) << name;
            const Rect r = RectTransform::Of(*widget)->ScreenRect();
            const int half = static_cast<int>(std::min(r.width, r.height) / 2);
            const Vector3 centre(r.x + r.width / 2, r.y + r.height / 2, 0);
            EXPECT_GT(ChangedAround(frames, centre, half), 4 * half * half / 6) << name << " is drawn";
        }
    }

    // Everything a player notices first in a race frame.
    void ExpectARaceFrame(const std::string& name) {
        GameObject& racer = PlayerController::Instance()->Movement()->GetGameObject();
        const WithAndWithout frames = CaptureHiding(racer, name);
        const Image& image = frames.with;
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 960);
        ExpectAPicture(image);
        ExpectSkyAtTheTop(image);
        ExpectTheSlideUpTheMiddle(frames.without);

        const Vector3 tube = RaceCamera().WorldToViewportPoint(Player().WorldPosition());
        EXPECT_GT(tube.z, 0) << "the player is in front of the camera";
        EXPECT_GT(tube.x, 0.2f) << "the player's tube near the middle (the bot rides aside for pickups)";
        EXPECT_LT(tube.x, 0.8f);
        EXPECT_GT(tube.y, 0.05f) << "and low on the screen";
        EXPECT_LT(tube.y, 0.45f);
        const Vector3 pixel = RaceCamera().WorldToScreenPoint(Player().WorldPosition());
        EXPECT_GT(ChangedAround(frames, pixel, 30), 30 * 30) << "the player's racer is drawn where it is";
    }

    // Not blank, not one colour: many colours, dark and bright parts.
    static void ExpectAPicture(const Image& image) {
        std::set<int> colours;
        float darkest = 3, brightest = 0;
        for (int y = 0; y < image.height; y += 4) {
            for (int x = 0; x < image.width; x += 4) {
                const Color c = image.At(x, y);
                colours.insert(int(c.r * 15) << 8 | int(c.g * 15) << 4 | int(c.b * 15));
                darkest = std::min(darkest, c.r + c.g + c.b);
                brightest = std::max(brightest, c.r + c.g + c.b);
            }
        }
        EXPECT_GT(colours.size(), 60u) << "a picture, not a blank or flat frame";
        EXPECT_GT(brightest - darkest, 1.0f);
    }

    // The band of screen below the race screens' place and points is mostly sky: bright, and
    // bluer than it is red or green.
    static void ExpectSkyAtTheTop(const Image& image) {
        int sky = 0, samples = 0;
        for (int y = image.height * 76 / 100; y < image.height * 80 / 100; y += 3) {
            for (int x = 0; x < image.width; x += 6) {
                const Color c = image.At(x, y);
                sky += c.b > 0.6f && c.b > c.r + 0.05f && c.b > c.g;
                ++samples;
            }
        }
        EXPECT_GT(sky, samples * 7 / 10) << "sky across the top of the screen";
    }

    // The slide's centre line ahead of the player rises up the screen through its middle third
    // and looks unlike the sky it runs into: that is the slide, not a sky-coloured void. Read
    // with the player hidden, so the tube does not stand in for the water it sits on.
    void ExpectTheSlideUpTheMiddle(const Image& image) {
        const Camera& camera = RaceCamera();
        const int node = Player().CurrentNodeIndex();
        float lastY = -1;
        int rising = 0, middle = 0, unlikeSky = 0, points = 0;
        const Color sky = image.At(image.width / 2, image.height * 95 / 100);
        for (int ahead = 3; ahead <= 18; ahead += 3) {
            const Vector3 p = camera.WorldToViewportPoint(SlideNode(node + ahead));
            if (p.z <= 0 || p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1) continue;
            ++points;
            rising += p.y > lastY;
            lastY = p.y;
            middle += p.x > 0.2f && p.x < 0.8f;
            const Color c = image.At(static_cast<int>(p.x * (image.width - 1)), static_cast<int>(p.y * (image.height - 1)));
            unlikeSky += Difference(c, sky) > 0.2f;
        }
        EXPECT_GE(points, 4) << "the slide ahead is in the picture";
        EXPECT_EQ(rising, points) << "and runs up the screen";
        EXPECT_GE(middle, points - 1) << "through the middle";
        EXPECT_GE(unlikeSky, points - 1) << "drawn, not sky";
    }

    // Kept for the whole process, like the fixture's own window.
};

// A second after the race button: the start screen has faded and the field drops onto the slide.
TEST_F(RaceRenderTest, TheRaceStartShowsThePlayerLowInTheMiddleBelowTheSlideAndTheSky) {
    Frames(60);
    ExpectARaceFrame("race-start");
}

// A new player's first race starts with the steering hint over the lower screen: its line, the
// hand on its track and the keys, drawn where the hint's widgets are.
TEST_F(RaceRenderTest, TheFirstRaceStartsWithTheSteeringHint) {
    Frames(60);
    GameObject* hint = GameObject::Find("MovementTutorialView");
    ASSERT_NE(hint, nullptr) << "the steering hint shows";
    const WithAndWithout frames = CaptureHiding(*hint, "steering-hint");
    ExpectDrawn(frames, {"SteerHintText", "SweepHand", "SweepTrack", "LeftKey", "DKey"});
}

// With a race finished and enough points for the boost, the start menu dims under the upgrade
// tutorial: its card with the price over the boost card, the hand and the message.
TEST_F(RaceRenderTest, TheStartMenuPointsANewPlayerAtTheBoostUpgrade) {
    SaveController::AddPoints(900);
    GameController::Instance()->SaveSettings().TotalRaceAmount = 1;
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    ASSERT_TRUE(BotRaces::FramesUntil([] { return BotRaces::In(GameState::Start); }, 600));
    Frames(90);
    GameObject* pointer = GameObject::Find("UpgradeTutorialView");
    ASSERT_NE(pointer, nullptr) << "the upgrade pointer shows";
    const WithAndWithout frames = CaptureHiding(*pointer, "upgrade-pointer");
    ExpectDrawn(frames, {"UpgradeTutorialButton", "UpgradeTutorialHand", "UpgradeTutorialPanel", "UpgradeTutorialPrice"});
    EXPECT_EQ(BotRaces::In(GameState::Start), true) << "the race button waits under the dimmed menu";
}

TEST_F(RaceRenderTest, HalfwayDownTheSlideTheRaceStillLooksRight) {
    const int half = static_cast<int>(TheSlide().Nodes()->size()) / 2;
    ASSERT_TRUE(BotRaces::FramesUntil([&] { return Player().CurrentNodeIndex() >= half; }, 60 * 60)) << "the bot rides down";
    ExpectARaceFrame("mid-race");
}

}  // namespace
