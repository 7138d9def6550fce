// tests/support/FrameReadback.h — keeps a copy of every frame as the window shows it, read back
// after the interface pass and before the swap, for tests that check what a real window draws.
#pragma once

#include "engine/app/Engine.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

class FrameReadback {
public:
    // Adds the read-back pass to the engine's frame; call after Engine::Initialize.
    void Install() {
        Engine::AddRenderPass(UiSystem::RenderPassOrder + 1, [this](int w, int h) {
            width = w;
            height = h;
            pixels.resize(static_cast<size_t>(w) * h * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        });
    }

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    // The RGBA pixel at x, y from the bottom-left.
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // The pixel at a point given as shares of the window (0,0 bottom-left).
    const uint8_t* AtShare(float sx, float sy) const {
        return At(static_cast<int>(sx * static_cast<float>(width - 1)), static_cast<int>(sy * static_cast<float>(height - 1)));
    }

private:
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};
