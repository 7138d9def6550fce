// tests/engine/ui/UiRenderTest.cpp — the interface pass in a real window (Xvfb in tests):
// a panel, a button and a text are drawn over the scene, read back from the framebuffer.
#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/FrameReadback.h"
#include "support/TestWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr uint8_t sky[3] = {40, 90, 160};

class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &TestWindow();
        ASSERT_TRUE(backend->IsOpen()) << "no window: " << backend->Error();
        Engine::Initialize(*backend);
        // Stands in for the 3D scene: a plain sky.
        Engine::AddRenderPass(0, [](int w, int h) {
            glViewport(0, 0, w, h);
            glClearColor(sky[0] / 255.0f, sky[1] / 255.0f, sky[2] / 255.0f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        });
        UiSystem::Install();
        frame.Install();
    }

    void TearDown() override {
        if (!backend->IsOpen()) return;
        Engine::Shutdown();
        TimeControl::Reset();
        InputFeed::Reset();
        ApplicationControl::Reset();
    }

    // Sends the pointer there and a left button event through SDL's queue, as a player's mouse
    // would (window points from the top-left; Xvfb has no high-DPI scaling). The display's own
    // pointer stays put: the window tests share one display, and moving it would send motion
    // to whichever test's window lies under it.
    void PressMouse(Vector2 pixel, bool down) {
        auto* window = static_cast<SDL_Window*>(backend->NativeWindow());
        const int x = int(pixel.x), y = frame.Height() - int(pixel.y);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    const uint8_t* At(int x, int y) const { return frame.At(x, y); }

    static bool Near(const uint8_t* p, const uint8_t* q, int tolerance) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(int(p[i]) - int(q[i])) > tolerance) return false;
        }
        return true;
    }

    // Pixels in a screen rect (from the bottom-left) that differ from a colour.
    int CountDifferent(const Rect& r, const uint8_t* color, int tolerance) const {
        int count = 0;
        for (int y = int(r.y); y < int(r.YMax()); ++y) {
            for (int x = int(r.x); x < int(r.XMax()); ++x) count += !Near(At(x, y), color, tolerance);
        }
        return count;
    }

    SdlBackend* backend = nullptr;
    FrameReadback frame;
};

}  // namespace

TEST_F(UiRenderTest, PanelButtonAndTextAreDrawnOverTheScene) {
    Canvas* canvas = Canvas::Create();
    RectTransform* panel = RectTransform::Create("panel", &canvas->Rect());
    panel->SetSizeDelta({900, 1200});
    auto* panelImage = panel->GetGameObject().AddComponent<Image>();
    panelImage->SetSprite(Sprites::Get("panel"));
    panelImage->SetType(ImageType::Sliced);
    panelImage->SetColor(Color::FromRGBA8(250, 250, 250));

    RectTransform* title = RectTransform::Create("title", panel);
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    title->SetAnchoredPosition({0, -80});
    title->SetSizeDelta({-100, 160});
    auto* text = title->GetGameObject().AddComponent<Text>();
    text->SetText("Splashdown!");
    text->SetFontSize(110);
    text->SetColor(Color::FromRGBA8(20, 20, 20));

    RectTransform* buttonRect = RectTransform::Create("play", panel);
    buttonRect->SetAnchoredPosition({0, -300});
    buttonRect->SetSizeDelta({500, 180});
    auto* buttonImage = buttonRect->GetGameObject().AddComponent<Image>();
    buttonImage->SetSprite(Sprites::Get("button"));
    buttonImage->SetType(ImageType::Sliced);
    buttonImage->SetColor(Color::FromRGBA8(255, 170, 0));
    buttonRect->GetGameObject().AddComponent<Button>();

    Engine::Run(3);
    ASSERT_GT(frame.Width(), 0);
    ASSERT_EQ(frame.Width(), Screen::Width());

    // Outside the panel the sky shows; inside, the panel's near-white.
    const uint8_t white[3] = {250, 250, 250};
    EXPECT_TRUE(Near(At(5, frame.Height() / 2), sky, 2));
    const Rect panelRect = panel->ScreenRect();
    EXPECT_TRUE(Near(At(int(panelRect.x + 60), int(panelRect.Center().y)), white, 3));

    // The title's rect has dark letter pixels on the white panel; a same-sized empty strip has none.
    const Rect titleRect = title->ScreenRect();
    const int ink = CountDifferent(titleRect, white, 40);
    EXPECT_GT(ink, int(titleRect.width * titleRect.height * 0.05f));
    const Rect below(titleRect.x, titleRect.y - titleRect.height - 40, titleRect.width, titleRect.height);
    EXPECT_EQ(CountDifferent(below, white, 40), 0);

    // The button face carries its colour, with the darker lip and soft shadow at its bottom.
    const Vector2 centre = buttonRect->ScreenCenter();
    const uint8_t orange[3] = {255, 170, 0};
    EXPECT_TRUE(Near(At(int(centre.x), int(centre.y)), orange, 3));
    const Rect b = buttonRect->ScreenRect();
    const uint8_t* lip = At(int(centre.x), int(b.y + 15 * b.height / 180));
    EXPECT_LT(lip[1], 160);
    EXPECT_GT(lip[0], 120);

    // Pressing with the window's own mouse tints it darker; releasing clicks.
    int clicks = 0;
    buttonRect->GetGameObject().GetComponent<Button>()->OnClick().Add([&clicks] { ++clicks; });
    PressMouse(centre, true);
    Engine::Run(2);
    EXPECT_LT(At(int(centre.x), int(centre.y))[0], 240);
    PressMouse(centre, false);
    Engine::Run(2);
    EXPECT_TRUE(Near(At(int(centre.x), int(centre.y)), orange, 3));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRenderTest, GroupOpacityBlendsWithTheSceneAndFillsCutTheBar) {
    Canvas* canvas = Canvas::Create();
    RectTransform* bar = RectTransform::Create("bar", &canvas->Rect());
    bar->SetSizeDelta({800, 100});
    auto* image = bar->GetGameObject().AddComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.5f);
    image->SetColor(Color::White());
    auto* group = bar->GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Engine::Run(2);

    const Rect r = bar->ScreenRect();
    const int y = int(r.Center().y);
    const uint8_t* filled = At(int(r.x + r.width * 0.25f), y);
    const uint8_t* empty = At(int(r.x + r.width * 0.75f), y);
    EXPECT_TRUE(Near(empty, sky, 2));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(filled[i], (sky[i] + 255) / 2, 3);
}
