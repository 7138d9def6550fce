// engine/ui/RectTransform.cpp — anchored placement inside the parent's rectangle.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

// Turns anchors, pivot, offsets and local rotation and scale into a rectangle around the pivot
// plus a frame that maps it to canvas units. Place does the arithmetic for one level; the layout
// pass hands it the parent's values, while the queries reach it through ComputeNow, which recurses
// up to the nearest canvas. The queries therefore see field changes at once, without reading the
// stored placement, at a cost that grows with depth. SetSize and SetCanvasPosition solve for a
// field against the parent as it is now, so a later change of the parent can move the result.
RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
    return Of(*go);
}

RectTransform* RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// The walk goes on past the first canvas it meets, so with nested canvases the outermost one wins.
// It ends at the first parent without a RectTransform.
Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* rt = this; rt; rt = rt->ParentRect()) {
        if (Canvas* c = rt->parts.canvas.Get()) found = c;
    }
    return found;
}

// For a parent 200 wide starting at 0, both anchors at 0.5, a size delta of 100 and a centred
// pivot, the span is 0, the size 100, the pivot lands at 100 and the rect starts at -50.
void RectTransform::Place(const Rect& parentRect, const Affine2D& parentFrame, Rect& rect, Affine2D& frame) const {
    const Vector2 pmin = parentRect.Min();
    const Vector2 psize = parentRect.Size();
    const Vector2 amin = pmin + Vector2::Scale(psize, anchorMin);
    const Vector2 amax = pmin + Vector2::Scale(psize, anchorMax);
    const Vector2 span = amax - amin;
    // A negative delta larger than the span gives size zero instead of an inverted rectangle.
    const Vector2 size = Vector2::Max(span + sizeDelta, Vector2::Zero());
    const Vector2 pivotPosition = amin + Vector2::Scale(span, pivot) + anchoredPosition;
    rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    frame = parentFrame * Affine2D::TRS(pivotPosition, localRotation, Vector2(localScale.x, localScale.y));
}

void RectTransform::ComputeNow(Rect& rect, Affine2D& frame) const {
    // A canvas's own rect is the whole canvas, from its bottom-left corner.
    if (Canvas* canvas = parts.canvas.Get()) {
        // The canvas's own anchors and offsets play no part here, and the recursion ends.
        const Vector2 size = canvas->Size();
        rect = Rect(0, 0, size.x, size.y);
        frame = Affine2D();
        return;
    }
    Rect parentRect;
    Affine2D parentFrame;
    if (RectTransform* parent = ParentRect()) {
        parent->ComputeNow(parentRect, parentFrame);
    } else {
        const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        parentRect = Rect(0, 0, screen.x, screen.y);
    }
    Place(parentRect, parentFrame, rect, frame);
}

Rect RectTransform::GetRect() const {
    Rect rect;
    Affine2D frame;
    ComputeNow(rect, frame);
    return rect;
}

Affine2D RectTransform::LocalToCanvas() const {
    Rect rect;
    Affine2D frame;
    ComputeNow(rect, frame);
    return frame;
}

Vector2 RectTransform::CanvasPosition() const { return LocalToCanvas().Apply(Vector2::Zero()); }

// Works by difference: the gap to the current position is turned into parent units and added.
// ApplyVector is used because a displacement must not pick up the frame's translation. The parent
// frame has to be invertible, so no scale above may be zero.
void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    const Vector2 current = CanvasPosition();
    Affine2D parentFrame;
    if (RectTransform* parent = ParentRect(); parent && !parts.canvas) parentFrame = parent->LocalToCanvas();
    // The anchored position moves the pivot in the parent's local units.
    const Vector2 delta = parentFrame.Inverse().ApplyVector(canvasPoint - current);
    anchoredPosition = anchoredPosition + delta;
}

Rect RectTransform::CanvasRect() const {
    Rect rect;
    Affine2D frame;
    ComputeNow(rect, frame);
    // All four corners are needed because rotation can make any of them the extreme one: a 100 by
    // 100 square turned 45 degrees has bounds about 141 wide.
    const Vector2 corners[4] = {frame.Apply(rect.Min()), frame.Apply({rect.XMax(), rect.y}), frame.Apply(rect.Max()),
                                frame.Apply({rect.x, rect.YMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2::Min(lo, c);
        hi = Vector2::Max(hi, c);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const Rect r = CanvasRect();
    return Rect(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
}

Vector2 RectTransform::ScreenCenter() const {
    Rect rect;
    Affine2D frame;
    ComputeNow(rect, frame);
    const Canvas* canvas = GetCanvas();
    return frame.Apply(rect.Center()) * (canvas ? canvas->ScaleFactor() : 1);
}

// With anchors 0 to 1 in a parent 200 wide, asking for 150 stores a delta of -50; with coinciding
// anchors the span is 0 and the delta is the size.
void RectTransform::SetSize(Vector2 size) {
    Rect parentRect;
    if (RectTransform* parent = ParentRect(); parent && !parts.canvas) parentRect = parent->GetRect();
    const Vector2 span = Vector2::Scale(parentRect.Size(), anchorMax - anchorMin);
    sizeDelta = size - span;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    // With the pivot anywhere, offsets of the corners translate to position and size so:
    sizeDelta = -(insetMin + insetMax);
    // With insets 10 and 30 in a parent 200 wide and a centred pivot, the size is 160 and the
    // offset -10, so the pivot sits at 90 and the edges at 10 and 170.
    anchoredPosition = Vector2::Scale(insetMin, Vector2::One() - pivot) - Vector2::Scale(insetMax, pivot);
}
