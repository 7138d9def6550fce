// The services' overlay in a real window (Xvfb in tests): the splash, a card over a dimmed
// game, the dialogs and the banner strip are drawn, read back from the framebuffer. With
// SPLASHDOWN_SCREENSHOT_DIR set, the rate dialog and its thanks are also written there.
#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "publishing/LoadingBar.h"
#include "publishing/NimboWrapper.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/NimboRateUsService.h"
#include "publishing/services/ServiceOverlay.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/StartupScene.h"
#include "support/FrameReadback.h"
#include "support/TempFolder.h"
#include "support/TestWindow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint8_t game[3] = {200, 60, 40};  // stands in for the 3D scene

class ServiceOverlayRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        ASSERT_TRUE(GameContent::Load());
        NimboMgr::settings.sessionStartCardSeconds = -1;
        backend = &TestWindow();
        ASSERT_TRUE(backend->IsOpen()) << "no window: " << backend->Error();
        Engine::Initialize(*backend);
        Engine::AddRenderPass(0, [](int w, int h) {
            glViewport(0, 0, w, h);
            glClearColor(game[0] / 255.0f, game[1] / 255.0f, game[2] / 255.0f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        });
        UiSystem::Install();
        frame.Install();
        Engine::AddRenderPass(1000, &Screenshot::CapturePass);
        Screenshot::SetAvailable(true);
    }

    void TearDown() override {
        Screenshot::SetAvailable(false);
        if (backend && backend->IsOpen()) {
            Engine::Shutdown();
            TimeControl::Reset();
            InputFeed::Reset();
            ApplicationControl::Reset();
        }
        Preferences::Close();
    }

    // The colour at a point given as shares of the window (0,0 bottom-left).
    const uint8_t* At(float sx, float sy) const { return frame.AtShare(sx, sy); }
    static bool IsGame(const uint8_t* p) { return std::abs(p[0] - game[0]) < 8 && std::abs(p[1] - game[1]) < 8; }
    static bool IsDimmedGame(const uint8_t* p) { return p[0] < game[0] / 2 && p[0] > 5; }
    static bool IsWhite(const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
    static bool IsGold(const uint8_t* p) { return p[0] > 220 && p[1] > 160 && p[2] < 100; }

    // Saves the next frame as a PNG file when a folder for screenshots is given.
    static void Save(const std::string& name) {
        const char* folderName = std::getenv("SPLASHDOWN_SCREENSHOT_DIR");
        if (!folderName) return;
        Screenshot::Request(std::string(folderName) + "/" + name + ".png");
        Engine::Frame();
    }

    TempFolder folder;
    SdlBackend* backend = nullptr;
    FrameReadback frame;
};

}  // namespace

TEST_F(ServiceOverlayRenderTest, SplashThenCardsDialogsAndTheBannerAreDrawn) {
    SceneManager::RegisterScene(0, "Startup", BuildStartupScene);
    SceneManager::RegisterScene(1, "Main", [](Scene&) {});
    SceneManager::LoadScene(0);
    Engine::Frame();
    Engine::Frame();
    EXPECT_FALSE(IsGame(At(0.1f, 0.9f))) << "the splash covers the window";
    for (int i = 0; i < 600 && !SceneManager::GetSceneByBuildIndex(1); ++i) Engine::Frame();
    // The splash stays over the main scene while it loads, then fades.
    for (int i = 0; i < 60 && Object::FindFirstObjectByType<LoadingBar>(); ++i) Engine::Frame();
    ASSERT_EQ(Object::FindFirstObjectByType<LoadingBar>(), nullptr) << "the splash is gone";
    ASSERT_TRUE(NimboWrapper::IsNimboReady);
    NimboWrapper* nimbo = NimboWrapper::Instance();
    nimbo->HideBanner();
    Engine::Frame();
    EXPECT_TRUE(IsGame(At(0.5f, 0.5f))) << "nothing of the services over the game";

    nimbo->ShowLocation(NimboLocation::moreApps, false);
    Engine::Frame();
    EXPECT_TRUE(IsDimmedGame(At(0.05f, 0.95f))) << "the card dims the game around it";
    EXPECT_TRUE(IsWhite(At(0.12f, 0.3f))) << "the card's box";
    nimbo->HandleBackButton();

    nimbo->Manager()->Consent()->ShowPrivacySettings();
    Engine::Frame();
    EXPECT_TRUE(IsDimmedGame(At(0.05f, 0.95f)));
    EXPECT_TRUE(IsWhite(At(0.12f, 0.5f))) << "the dialog's box";
    nimbo->HandleBackButton();

    // The rate dialog's five stars; after a rating, the stars given stay lit in the thanks.
    nimbo->Manager()->RateUs()->Show(true);
    Engine::Frame();
    Save("rate_dialog");
    EXPECT_TRUE(IsGold(At(0.5f + 2 * 150 / 1080.0f, 0.5f + 20 / 1920.0f))) << "the fifth star";
    nimbo->Manager()->RateUs()->Rate(3);
    Engine::Frame();
    Save("rate_thanks");
    EXPECT_EQ(nimbo->Manager()->Overlay()->Kind(), OverlayKind::RateUsThanks);
    EXPECT_TRUE(IsGold(At(0.5f, 0.5f + 20 / 1920.0f))) << "the third star";
    EXPECT_FALSE(IsGold(At(0.5f + 2 * 150 / 1080.0f, 0.5f + 20 / 1920.0f))) << "the fifth star";
    nimbo->HandleBackButton();

    nimbo->ShowBanner();
    Engine::Frame();
    EXPECT_TRUE(IsWhite(At(0.5f, 0.01f))) << "the strip along the bottom";
    EXPECT_TRUE(IsGame(At(0.5f, 0.5f)));
}
