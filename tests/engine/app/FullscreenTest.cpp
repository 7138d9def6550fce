// tests/engine/app/FullscreenTest.cpp — F11 in a real window on a display without a window
// manager (Xvfb in tests): the window itself covers the display, a second F11 brings back its
// earlier size and place, and each time the size the layout uses is the window's real one, as
// the X server has it.
#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/TestWindow.h"
#include "XWindowSize.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Size = XWindowSize;

Size RealSize(SDL_Window* window) { return RealWindowSize(window); }

void PressF11(SDL_Window* window) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

class FullscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &TestWindow();
        ASSERT_TRUE(backend->IsOpen()) << "no window: " << backend->Error();
        window = static_cast<SDL_Window*>(backend->NativeWindow());
        Engine::Initialize(*backend);
    }

    void TearDown() override {
        if (backend->IsOpen() && backend->IsFullscreen()) backend->ToggleFullscreen();
        Engine::Shutdown();
        TimeControl::Reset();
        InputFeed::Reset();
        ApplicationControl::Reset();
    }

    // A few frames: the key, the X server's answer, the size reaching the input.
    void Frames() {
        for (int i = 0; i < 4; ++i) {
            Engine::Frame();
            SDL_Delay(20);
        }
    }

    static Size LayoutSize() { return {Screen::Width(), Screen::Height()}; }

    SdlBackend* backend = nullptr;
    SDL_Window* window = nullptr;
};

TEST_F(FullscreenTest, F11CoversTheDisplayAndASecondOneBringsBackTheWindowBothAtTheRealSize) {
    Frames();
    const Size before = RealSize(window);
    ASSERT_EQ(before, (Size{540, 960}));
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);

    PressF11(window);
    Frames();
    EXPECT_TRUE(backend->IsFullscreen());
    EXPECT_EQ(RealSize(window), (Size{display.w, display.h})) << "the window covers the display";
    EXPECT_EQ(LayoutSize(), RealSize(window)) << "the layout follows the window";

    PressF11(window);
    Frames();
    EXPECT_FALSE(backend->IsFullscreen());
    EXPECT_EQ(RealSize(window), before) << "back to the earlier size";
    EXPECT_EQ(LayoutSize(), before);
    int xAfter = 0, yAfter = 0;
    SDL_GetWindowPosition(window, &xAfter, &yAfter);
    EXPECT_EQ(xAfter, x);
    EXPECT_EQ(yAfter, y);
}

}  // namespace
