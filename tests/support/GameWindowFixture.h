// tests/support/GameWindowFixture.h — a render fixture on a window of the game's own portrait
// size (the engine's render tests draw in a smaller one), with the engine started on it through
// a steady clock and the store opened in a folder of the test's own.
#pragma once

#include "engine/render/RenderFixture.h"
#include "engine/platform/Preferences.h"
#include "support/SteadyWindow.h"
#include "support/TempFolder.h"

#include <memory>

class GameWindowFixture : public RenderFixture {
protected:
    // The start of a SetUp: the window (opened once per process), the store, the engine and the
    // scene renderer. Check HasFailure() after it, as after any ASSERT in a helper.
    void StartOnGameWindow() {
        SdlWindowConfig config;
        config.vsync = false;
        if (!gameWindow) gameWindow = new SdlBackend(config);
        ASSERT_TRUE(gameWindow->IsOpen()) << "render tests need a display with OpenGL 3.3: " << gameWindow->Error();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        steady = std::make_unique<SteadyWindow>(*gameWindow);
        Engine::Initialize(*steady);
        ASSERT_TRUE(SceneRenderer::Install());
    }

    static inline SdlBackend* gameWindow = nullptr;
    TempFolder folder;
    std::unique_ptr<SteadyWindow> steady;
};
