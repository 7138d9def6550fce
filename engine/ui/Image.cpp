// engine/ui/Image.cpp — image quads by type.
#include "engine/ui/Image.h"

#include "engine/ui/Sprites.h"

// Turns an image's settings into quads: BuildQuads picks the rectangle and the shape, then
// Populate colours the quads and adds them to the mesh with the sprite's atlas page. Without a
// sprite both fall back to the same white one, so texture coordinates and page belong together.
void Image::SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }

float Image::PreferredWidth() const { return sprite ? sprite->width / sprite->pixelsPerUnit : 0; }
float Image::PreferredHeight() const { return sprite ? sprite->height / sprite->pixelsPerUnit : 0; }

void Image::BuildQuads(const Rect& rect, QuadList& out) const {
    out.count = 0;
    const Sprite* s = sprite ? sprite : Sprites::White();
    const bool keepsAspect = preserveAspect && sprite && type != ImageType::Sliced;
    const Rect r = keepsAspect ? ImageGeometry::PreserveAspect(rect, float(s->width), float(s->height)) : rect;
    // A sliced image without borders is drawn as a simple one; a linear fill with borders is
    // sliced first and clipped below.
    const bool sliced = sprite && !sprite->border.IsZero() &&
                        (type == ImageType::Sliced || (type == ImageType::Filled && fillMethod != FillMethod::Radial360));
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        ImageGeometry::Radial(r, s->uv, fillOrigin, fillClockwise, fillAmount, out);
        return;
    }
    if (sliced) {
        // Gives canvas units per sprite pixel: a 20-pixel border at scale 1 and 2 pixels per unit
        // is 10 units wide.
        ImageGeometry::Sliced(r, s->uv, s->width, s->height, s->border, borderScale / s->pixelsPerUnit, out);
    } else {
        ImageGeometry::Simple(r, s->uv, out);
    }
    if (type == ImageType::Filled) ImageGeometry::ClipLinear(out, r, fillMethod, fillOrigin, fillAmount);
}

void Image::Populate(UiMesh& mesh, const GraphicContext& context) const {
    QuadList quads;
    BuildQuads(context.rect, quads);
    const Color c = DrawColor(context.alpha);
    const AtlasPage* page = (sprite ? sprite : Sprites::White())->page;
    for (size_t i = 0; i < quads.count; ++i) mesh.Add(page, quads.quads[i], context.toPixels, c);
}
