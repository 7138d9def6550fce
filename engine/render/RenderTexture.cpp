// engine/render/RenderTexture.cpp — a texture that only reserves its size: its pixels are
// transparent black, made only if something reads them.
#include "engine/render/RenderTexture.h"

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(width, height, Painter([](Texture&) {}), std::move(name)) {
    SetWrapMode(TextureWrap::Clamp);
    SetFilterMode(TextureFilter::Bilinear);
}

void RenderTexture::SetSize(int width, int height) {
    if (width != Width() || height != Height()) Resize(width, height);
}
