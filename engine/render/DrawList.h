// engine/render/DrawList.h — the draws of one camera: renderers outside its frustum or its
// layers are culled, and so are draws whose material leaves every pixel as it was; a mesh with
// levels of detail is drawn at the coarsest that cannot be told from it at its distance; the opaque draws are sorted by queue, then near to far by the nearest
// point of their bounds, so the depth test rejects hidden pixels before they are shaded (the
// shading, not the state changes, is what a frame costs under software GL), with state as the
// tie-break; the transparent ones back to front. Reused every frame, so it stops allocating
// once it has grown to the scene. Works headless (tests use it as is).
#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/DrawItem.h"

#include <vector>

class Renderer;

class DrawList {
public:
    void Build(const CameraView& view, const std::vector<Renderer*>& renderers);

    const std::vector<DrawItem>& Opaque() const { return opaque; }
    const std::vector<DrawItem>& Transparent() const { return transparent; }
    // Renderers left out by the frustum in the last Build.
    int CulledCount() const { return culled; }

    static void SortOpaque(std::vector<DrawItem>& items);
    static void SortTransparent(std::vector<DrawItem>& items);

private:
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> scratch;
    int culled = 0;
};
