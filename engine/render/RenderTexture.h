// engine/render/RenderTexture.h — a texture a camera draws into (the character preview of the
// skins screen), with its own depth buffer. Materials show it like any texture. Its pixels
// live on the GPU only; headless it simply stays empty.
#pragma once

#include "engine/render/Texture.h"

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");
    bool IsRenderTarget() const override { return true; }
    // A new size drops the old contents.
    void SetSize(int width, int height);
};
