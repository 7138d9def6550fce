// The developer tools on screen, in the game's own 540 x 960 window over a race the bot rides:
// the frame overlay in the top-left corner while ShowFPS is on, the popup opened and closed by
// F1 and drawn over the race, the race plane, the racer cards and the field's table when switched
// on, and the pointer over the popup kept from the game. The world stands still between the
// frames compared (time scale 0). With KEEP_CAPTURES set the PNGs stay in the temporary folder.

#include "devtools/DebugSwitches.h"
#include "devtools/DebugWindows.h"
#include "engine/render/Camera.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "racers/PlayerController.h"
#include "support/BotRaces.h"
#include "support/GameWindowFixture.h"
#include "support/SteadyWindow.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>

namespace {

class DebugWindowsRenderTest : public GameWindowFixture {
protected:
    void SetUp() override {
        StartOnGameWindow();
        if (HasFailure()) return;
        ASSERT_TRUE(DebugWindows::Install(*gameWindow));
        RenderSettings::Reset();
        ASSERT_TRUE(BotRaces::Install({"RaceButton"}, false, true));
        Random::InitState(0x5EED);
        ASSERT_TRUE(BotRaces::LoadAtLevel(1));
        ASSERT_TRUE(BotRaces::FramesUntil([] { return BotRaces::In(GameState::Race); }, 600));
        Frames(60);
        Time::SetTimeScale(0);  // the race holds still from here; the windows keep drawing
        SetShowFps(false);
    }

    void TearDown() override {
        Time::SetTimeScale(1);
        BotRaces::Uninstall();
        DebugWindows::Uninstall();
        RenderFixture::TearDown();
        Preferences::Close();
    }

    static void Frames(int n) { for (int i = 0; i < n; ++i) Engine::Frame(); }
    static void SetShowFps(bool on) { BotRaces::Game()->GameSettings().ShowFPS = on; }
    static void Press(KeyCode key) {
        InputFeed::KeyDown(key);
        Frames(1);
        InputFeed::KeyUp(key);
        Frames(2);  // an ImGui window that sizes itself shows from its second frame
    }

    // Share of the pixels in [x0, x1) x [y0, y1) (from the bottom-left) that differ between the two.
    static float Changed(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
        int changed = 0, all = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                changed += Difference(a.At(x, y), b.At(x, y)) > 0.1f;
                ++all;
            }
        }
        return all ? static_cast<float>(changed) / all : 0;
    }

    // Pixels in the box close to the colour.
    static int Near(const Image& image, Color color, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += Difference(image.At(x, y), color) < 0.08f;
        return count;
    }

};

TEST_F(DebugWindowsRenderTest, TheOverlayAndThePopupDrawOverTheRace) {
    Frames(2);
    const Image plain = Capture("race-plain");
    SetShowFps(true);
    Frames(2);
    const Image overlay = Capture("race-overlay");
    EXPECT_GT(Changed(plain, overlay, 10, 860, 260, 950), 0.5f) << "the overlay in the top-left corner";
    EXPECT_LT(Changed(plain, overlay, 0, 0, 540, 700), 0.01f) << "and nothing else";

    Press(KeyCode::F1);
    EXPECT_TRUE(DebugSwitches::Current().isPopupOpen);
    const Image popup = Capture("race-popup");
    EXPECT_GT(Changed(overlay, popup, 40, 250, 500, 700), 0.5f) << "the popup over the middle of the race";
    EXPECT_GT(Near(popup, Color::FromRGBA8(24, 92, 210), 0, 600, 540, 800), 540 * 10) << "with its deep-blue title bar";
    EXPECT_GT(Changed(plain, popup, 10, 860, 260, 950), 0.5f) << "the overlay stays";

    Press(KeyCode::F1);
    EXPECT_FALSE(DebugSwitches::Current().isPopupOpen);
    const Image closed = Capture("race-closed");
    EXPECT_LT(Changed(overlay, closed, 0, 0, 540, 800), 0.01f) << "F1 again closes it";
}

TEST_F(DebugWindowsRenderTest, TheRacePlaneAndTheRacerCardsDrawWhenSwitchedOn) {
    Frames(2);
    const Image plain = Capture("switches-off");
    DebugSwitches::Current().showRacePlane = true;
    Frames(2);
    const Image plane = Capture("race-plane");
    EXPECT_GT(Changed(plain, plane, 390, 250, 530, 700), 0.4f) << "the plane's strip on the right";
    DebugSwitches::Current().showRacePlane = false;

    DebugSwitches::Current().showRacerStates = true;
    Frames(2);
    const Image cards = Capture("racer-cards");
    const Camera& camera = *CameraController::Instance()->Camera();
    const Vector3 above = camera.WorldToScreenPoint(PlayerController::Instance()->Movement()->WorldPosition() + Vector3(0, 2.4f, 0));
    const int x = static_cast<int>(above.x), y = static_cast<int>(above.y);
    EXPECT_GT(Changed(plain, cards, std::max(0, x - 50), y, std::min(540, x + 50), std::min(960, y + 40)), 0.3f)
        << "a card over the player";
    EXPECT_GT(Changed(plain, cards, 10, 600, 250, 770), 0.3f) << "the whole field's table on the left, below the place";
    DebugSwitches::Current().showRacerStates = false;
}

TEST_F(DebugWindowsRenderTest, APressOverThePopupIsNotTheGamesAndOneBesideItIs) {
    Press(KeyCode::F1);
    SDL_Window* window = static_cast<SDL_Window*>(gameWindow->NativeWindow());
    const auto pressAt = [&](int x, int y) {
        // ImGui sees the pointer hover first, as a real pointer moves before it presses; the
        // display's server moves it in its own time.
        SDL_WarpMouseInWindow(window, x, y);
        const auto isThere = [&] { return ImGui::GetIO().MousePos.x == x && ImGui::GetIO().MousePos.y == y; };
        for (int frame = 0; frame < 60 && !isThere(); ++frame) Frames(1);
        EXPECT_TRUE(isThere()) << "the pointer reached " << x << ", " << y;
        Frames(1);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        Frames(2);  // taken in by one frame, the game's input from the next
        const bool isGames = Input::GetMouseButton(0);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        Frames(2);
        return isGames;
    };
    EXPECT_FALSE(pressAt(270, 480)) << "the popup's own";
    EXPECT_TRUE(pressAt(270, 920)) << "below the popup: the game's";
}

}  // namespace
