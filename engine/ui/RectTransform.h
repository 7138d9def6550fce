// engine/ui/RectTransform.h — the placement of a widget inside its parent's rectangle:
// anchors, pivot, anchored position and size delta, plus a local rotation and scale for
// pulses. Canvas units throughout (the canvas's reference layout, origin bottom-left, y up).
// Children are laid out inside their parent's rectangle; sibling order is draw order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Affine2D.h"

#include <string>

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class PointerHandler;

class RectTransform final : public Component {
public:
    // A new active object with a RectTransform under `parent` (or at the scene root).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);
    // The RectTransform of the object, added when it has none.
    static RectTransform* Of(GameObject& object);

    // Normalised corners of the anchor rectangle in the parent (0,0 bottom-left, 1,1 top-right).
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vector2 value) { anchorMin = value; }
    void SetAnchorMax(Vector2 value) { anchorMax = value; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Normalised point of the own rectangle that the anchored position places (0.5, 0.5: centre).
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }
    // The pivot's offset from its anchor reference point, canvas units.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    // Size beyond the anchor rectangle's size; the size itself when both anchors coincide.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }
    // Sets the size delta so that the rectangle gets this size in the current parent.
    void SetSize(Vector2 size);
    // Stretches over the parent with these insets (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = Vector2::Zero(), Vector2 insetMax = Vector2::Zero());

    // Counter-clockwise degrees about the pivot.
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    // Scale about the pivot; z is kept for callers that animate 3D scales and not used.
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value) { localScale = value; }

    // Hidden without deactivating the object: neither drawn nor hit, children included.
    // The world-following labels use it while their point is behind the camera.
    bool IsCulled() const { return culled; }
    void SetCulled(bool value) { culled = value; }

    // The own rectangle relative to the pivot (before rotation and scale), canvas units,
    // from the current anchors and the parent's current rectangle.
    Rect GetRect() const;
    // The pivot in canvas units (from the canvas's bottom-left).
    Vector2 CanvasPosition() const;
    // Moves the pivot onto a canvas point by changing the anchored position.
    void SetCanvasPosition(Vector2 canvasPoint);
    // The bounds of the rectangle after rotation and scale, canvas units.
    Rect CanvasRect() const;
    // The same in screen pixels (from the bottom-left), and the centre of the rectangle there.
    Rect ScreenRect() const;
    Vector2 ScreenCenter() const;
    // Local widget units (pivot at 0,0) to canvas units.
    Affine2D LocalToCanvas() const;

    // The root canvas above (or on) this object; null outside a canvas.
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    // Engine side: the widget components on the same object register here, and the layout
    // pass keeps what it computed for drawing and hit testing.
    struct Attached {
        Ref<Canvas> canvas;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        Ref<LayoutGroup> layout;
        Ref<LayoutElement> element;
        Ref<PointerHandler> handler;
    };
    Attached& Parts() { return parts; }
    const Attached& Parts() const { return parts; }

    struct Placement {
        Affine2D toCanvas;
        Rect rect;
        float alpha = 1;          // product of the widget groups above
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    const Placement& LastPlacement() const { return placement; }
    // Computes rect and frame inside a parent's rect and frame (the layout pass).
    void Place(const Rect& parentRect, const Affine2D& parentFrame, Rect& rect, Affine2D& frame) const;
    void StorePlacement(const Placement& value) { placement = value; }

private:
    // Rect and frame computed now by walking up to the canvas.
    void ComputeNow(Rect& rect, Affine2D& frame) const;

    Vector2 anchorMin = Vector2(0.5f, 0.5f);
    Vector2 anchorMax = Vector2(0.5f, 0.5f);
    Vector2 pivot = Vector2(0.5f, 0.5f);
    Vector2 anchoredPosition;
    Vector2 sizeDelta = Vector2(100, 100);
    float localRotation = 0;
    Vector3 localScale = Vector3::One();
    bool culled = false;
    Attached parts;
    Placement placement;
};
