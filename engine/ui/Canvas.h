// engine/ui/Canvas.h — the root of a widget tree drawn over the 3D scene (screen-space
// overlay). It scales a reference layout (1080 x 1920, a phone held upright) to the window:
// one canvas unit is ScaleFactor() pixels. Canvases draw in increasing sort order.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

class Camera;
class RectTransform;

enum class CanvasScaleMode {
    // Blends the width and the height ratios by the match factor (0 width, 1 height),
    // on a logarithmic scale so that 0.5 treats shrinking and growing alike.
    MatchWidthOrHeight,
    // The smaller ratio: the whole reference layout stays visible in any window shape,
    // landscape included; the canvas grows along the window's longer side.
    Expand,
};

class Canvas final : public Component {
public:
    // A new root object with a Canvas and its RectTransform.
    static Canvas* Create(std::string name = "Canvas");

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    CanvasScaleMode ScaleMode() const { return scaleMode; }
    void SetScaleMode(CanvasScaleMode value) { scaleMode = value; }
    // 0 matches the width, 1 the height; clamped to 0 .. 1.
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }

    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The canvas in canvas units: the screen divided by the scale factor.
    Vector2 Size() const;
    RectTransform& Rect() const;

    Vector2 ScreenToCanvasPoint(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    // A world point as seen by the camera, in canvas units; z is the distance in front of
    // the camera in world units (negative behind it).
    Vector3 WorldToCanvasPoint(const Camera& camera, const Vector3& world) const;
    // The world point `distance` units in front of the camera under a canvas point.
    Vector3 CanvasToWorldPoint(const Camera& camera, Vector2 canvasPoint, float distance) const;

    // Enabled canvases, by sort order (equal orders in the order they were enabled). A canvas
    // below another one starts a tree of its own: the groups above it do not reach it.
    static const std::vector<Canvas*>& SortedRoots();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 referenceResolution = Vector2(1080, 1920);
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float match = 0.5f;
    int sortOrder = 0;
};
