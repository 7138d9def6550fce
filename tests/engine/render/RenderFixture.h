// tests/engine/render/RenderFixture.h — a real window under the display (Xvfb in the test
// script) with the scene renderer installed, and frames captured to PNG and read back.
#pragma once

#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows from the top

    // x, y in pixels from the bottom-left, as the camera's screen points are.
    Color At(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return Color::FromRGBA8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
};

inline float Difference(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 270;
    static constexpr int Height = 480;

    void SetUp() override {
        SdlWindowConfig config;
        config.width = Width;
        config.height = Height;
        config.vsync = false;
        if (!backend) backend = new SdlBackend(config);
        ASSERT_TRUE(backend->IsOpen()) << "render tests need a display with OpenGL 3.3 (scripts/test runs Xvfb): "
                                       << backend->Error();
        Engine::Initialize(*backend);
        ASSERT_TRUE(SceneRenderer::Install()) << "the scene renderer did not start (see the log)";
        RenderSettings::Reset();
    }

    void TearDown() override {
        // Nothing to tear down when SetUp stopped at a missing display; fixtures that open a
        // window of their own (not `backend`) have started the engine all the same.
        if (!Engine::CurrentBackend()) return;
        Engine::Shutdown();
        SceneRenderer::Uninstall();
        RenderSettings::Reset();
        TimeControl::Reset();
        InputFeed::Reset();
        ApplicationControl::Reset();
        if (!std::getenv("KEEP_CAPTURES")) for (const auto& path : written) std::filesystem::remove(path);
    }

    // Runs a frame with a capture and reads the PNG back; fails the test when it is not written.
    Image Capture(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  (name + "-" + std::to_string(::getpid()) + ".png")).string();
        written.push_back(path);
        bool ok = false, called = false;
        Screenshot::Request(path, [&](bool result) {
            ok = result;
            called = true;
        });
        Engine::Frame();
        EXPECT_TRUE(called && ok) << "no screenshot was taken";
        Image image;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
        EXPECT_NE(data, nullptr) << path << " does not decode as PNG";
        if (data) {
            image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
            stbi_image_free(data);
        }
        return image;
    }

    // The window lives until the process ends (each test case is its own process). Closing
    // it tears down Mesa's context, which leaves a few small blocks behind whose stacks the
    // leak checker cannot name once the driver is unloaded, so they would slip past the
    // driver suppressions and fail the sanitizer run.
    static inline SdlBackend* backend = nullptr;
    std::vector<std::string> written;
};
