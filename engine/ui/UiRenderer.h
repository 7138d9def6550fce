// engine/ui/UiRenderer.h — draws the interface over the frame in one pass: the layout, then
// the quads of every visible graphic in one vertex buffer, batched by atlas page, blended
// with premultiplied alpha. Its GL objects belong to the window's context; it makes them
// on the first draw and frees them when it goes.
#pragma once

#include "engine/ui/UiMesh.h"

#include <memory>

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out, builds and draws; the GL viewport becomes the whole drawable.
    void Draw(int drawableWidth, int drawableHeight);

    // The CPU half alone (no GL): lays the widgets out and fills `mesh`.
    static void BuildMesh(UiMesh& mesh);
    // Rasterises ahead the glyphs every text of the loaded scenes can show, those of inactive
    // objects too (Text::WarmUpGlyphs), for a loading screen.
    static void WarmUpGlyphs();
    const UiMesh& LastMesh() const { return mesh; }

private:
    struct Gl;
    std::unique_ptr<Gl> gl;
    UiMesh mesh;
};
