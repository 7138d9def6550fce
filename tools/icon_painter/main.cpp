// tools/icon_painter/main.cpp — renders the game's application icon off-screen and writes it
// at each size of the icon theme: icon_painter --output DIR 48 128 256 512 writes DIR/48.png ...
#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "tools/icon_painter/IconImage.h"
#include "tools/icon_painter/IconScene.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

// The window lives until the process ends: closing it tears down Mesa's context, which leaves
// a few blocks behind that the leak checker of the sanitizer build cannot name once the driver
// is unloaded (the render tests keep theirs for the same reason). Outside the anonymous
// namespace, so that the compiler keeps the pointer and the window stays reachable.
SdlBackend* backend = nullptr;

namespace {

// The picture is drawn twice the largest icon's size and scaled down, which smooths its edges.
constexpr int RenderSize = 1024;
constexpr int SettleFrames = 3;  // frames for the rider's pose and the water to take their places

std::optional<IconImage> Render(const std::filesystem::path& frameFile) {
    SdlWindowConfig window;
    window.title = "Splashdown icon";
    window.width = RenderSize;
    window.height = RenderSize;
    window.vsync = false;
    backend = new SdlBackend(window);
    if (!backend->IsOpen()) {
        Log::Error("icon_painter: no OpenGL context ({})", backend->Error());
        return std::nullopt;
    }
    Engine::Initialize(*backend);
    std::optional<IconImage> image;
    if (SceneRenderer::Install() && IconScene::Build()) {
        for (int i = 0; i < SettleFrames; ++i) Engine::Frame();
        bool written = false;
        Screenshot::Request(frameFile.string(), [&](bool ok) { written = ok; });
        Engine::Frame();
        if (written) image = IconImage::ReadPng(frameFile);
    }
    Engine::Shutdown();
    SceneRenderer::Uninstall();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path output;
    std::vector<int> sizes;
    CLI::App app{"Renders the Splashdown application icon at each size given.", "icon_painter"};
    app.add_option("--output", output, "Folder for SIZE.png files")->required()->type_name("DIR");
    app.add_option("sizes", sizes, "Icon sizes in pixels")->required()->check(CLI::Range(16, RenderSize / 2));
    CLI11_PARSE(app, argc, argv);
    Log::SetConsoleThreshold(LogLevel::Warning);

    // SDL's off-screen video through EGL, so that builds without a display make the icon too;
    // a driver already named in the environment still wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::error_code error;
    std::filesystem::create_directories(output, error);
    const std::filesystem::path frameFile = output / "frame.png";
    const std::optional<IconImage> frame = Render(frameFile);
    std::filesystem::remove(frameFile, error);
    if (!frame) {
        Log::Error("icon_painter: the icon's picture was not rendered");
        return 1;
    }
    const IconImage icon = frame->RoundedSquare();
    for (const int size : sizes) {
        const std::filesystem::path file = output / (std::to_string(size) + ".png");
        if (!icon.Scaled(size).WritePng(file)) {
            Log::Error("icon_painter: cannot write {}", file.string());
            return 1;
        }
    }
    return 0;
}
