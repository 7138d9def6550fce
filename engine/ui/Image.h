// engine/ui/Image.h — a sprite drawn in a widget's rectangle: whole, 9-sliced (panels and
// buttons of any size from one rounded sprite), or filled (bars, radial timers). Without a
// sprite it draws a plain rectangle in its colour.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Sprite.h"

enum class ImageType { Simple, Sliced, Filled };

class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    const Sprite* GetSprite() const { return sprite; }
    // The sprite stays owned by the sprite registry; null draws a plain rectangle.
    void SetSprite(const Sprite* value) { sprite = value; }
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    // Simple and filled images keep the sprite's aspect inside the rect.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    // Sliced (and linearly filled sliced) images draw their borders this many canvas units
    // per sprite pixel, over the sprite's own pixels per unit.
    float BorderScale() const { return borderScale; }
    void SetBorderScale(float value) { borderScale = value; }

    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    // Share of the image shown by a filled image, 0 .. 1 (clamped).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    // The sprite's size in canvas units (0 without a sprite).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The quads in local units, as they will be drawn.
    void BuildQuads(const Rect& rect, QuadList& out) const;
    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float borderScale = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;
};
