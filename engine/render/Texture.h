// engine/render/Texture.h — an RGBA image with 8 bits a channel, its sampling settings and a
// version the window's renderer uploads by. Rows run bottom to top (row 0 is v = 0).
// Works headless: pixels can be written and read without a GPU.
#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
public:
    using Painter = std::function<void(Texture&)>;

    // A width x height texture (each at least 1) filled with `fill`.
    Texture(int width, int height, Color fill = Color::White(), std::string name = "Texture");
    // A width x height texture whose pixels `paint` writes the first time anything reads or
    // writes them (the renderer's upload, a look-up), starting from transparent black: a run that
    // never draws never paints it.
    Texture(int width, int height, Painter paint, std::string name);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name; }
    uint32_t Id() const { return id; }
    uint64_t Version() const { return version; }
    int Width() const { return width; }
    int Height() const { return height; }
    // True for render textures: their pixels live on the GPU only.
    virtual bool IsRenderTarget() const { return false; }

    // Out-of-range coordinates are ignored (set) or clamped (get).
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // Bilinear look-up at u, v in 0..1 with this texture's wrap mode.
    Color GetPixelBilinear(float u, float v) const;
    // Row after row from the bottom; false (and no change) unless there are width * height.
    bool SetPixels(std::span<const Color> colors);
    // Four bytes a pixel, row after row from the bottom.
    const std::vector<uint8_t>& Pixels() const {
        Settle();
        return pixels;
    }
    // Tells the renderer the pixels changed (SetPixel and SetPixels do not, so that many
    // writes make one upload).
    void Apply() { ++version; }

    TextureWrap WrapMode() const { return wrap; }
    void SetWrapMode(TextureWrap value) { wrap = value; ++version; }
    TextureFilter FilterMode() const { return filter; }
    void SetFilterMode(TextureFilter value) { filter = value; ++version; }
    // Trilinear filtering uses mipmaps; the renderer builds them on upload.
    bool UsesMipmaps() const { return filter == TextureFilter::Trilinear; }

protected:
    void Resize(int newWidth, int newHeight);

private:
    void Settle() const {
        if (painter) [[unlikely]]
            PaintNow();
    }
    void PaintNow() const;

    std::string name;
    uint32_t id;
    uint64_t version = 1;
    int width;
    int height;
    mutable std::vector<uint8_t> pixels;
    mutable Painter painter;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Trilinear;
};
