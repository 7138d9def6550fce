// engine/ui/Graphic.h — the base of every widget that draws (images, texts): a colour, a tint
// that buttons drive, and whether the pointer can hit it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"

class RectTransform;
class UiMesh;

// What a graphic needs to turn itself into quads.
struct GraphicContext {
    Affine2D toPixels;   // local widget units to screen pixels
    Rect rect;           // the widget's rectangle, local units
    float alpha = 1;     // opacity of the groups above
    float canvasScale = 1;  // pixels per canvas unit
};

class Graphic : public Component {
public:
    // Straight (not premultiplied) colour; the alpha multiplies with the groups' opacity.
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    // Multiplies the colour; a button sets it for its pressed and disabled looks.
    Color Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    // Whether the pointer stops at this graphic. Images say yes and texts no by default.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform& GetRectTransform() const;
    // Size the content would like, canvas units (for layout groups).
    virtual float PreferredWidth() const { return 0; }
    virtual float PreferredHeight() const { return 0; }

    // Engine side: appends this graphic's quads.
    virtual void Populate(UiMesh& mesh, const GraphicContext& context) const = 0;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget(raycastTarget) {}
    void Awake() override;
    void OnDestroy() override;
    Color DrawColor(float groupAlpha) const;

private:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget;
    mutable Ref<RectTransform> rect;
};
