// engine/ui/Canvas.cpp — scaling the reference layout, the canvas list and point conversions.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by all canvases: OnEnable and OnDisable edit enabled, while sorted is scratch space that
// each SortedRoots call refills, so a returned list holds only until the next call.
struct CanvasList {
    std::vector<Canvas*> enabled;  // in the order they were enabled
    std::vector<Canvas*> sorted;
};

CanvasList& L() {
    static CanvasList list;
    return list;
}

}  // namespace

Canvas* Canvas::Create(std::string name) {
    GameObject* go = GameObject::Create(std::move(name));
    RectTransform::Of(*go);
    return go->AddComponent<Canvas>();
}

// At least 1 per axis, because ScaleFactor divides by both.
void Canvas::SetReferenceResolution(Vector2 value) { referenceResolution = Vector2::Max(value, Vector2::One()); }
void Canvas::SetMatchWidthOrHeight(float value) { match = Mathf::Clamp01(value); }

float Canvas::ScaleFactor() const {
    const float wr = static_cast<float>(Screen::Width()) / referenceResolution.x;
    const float hr = static_cast<float>(Screen::Height()) / referenceResolution.y;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(wr, hr);
    // Interpolating logarithms gives a geometric mean: ratios 0.5 and 2 at match 0.5 yield 1,
    // where a plain average would yield 1.25.
    return std::exp(Mathf::LerpUnclamped(std::log(wr), std::log(hr), match));
}

// In Expand mode the tighter axis keeps its reference length: a 540 x 1920 screen on a 1080 x 1920
// reference has scale 0.5, so the canvas is 1080 x 3840.
Vector2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return Vector2(static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale);
}

RectTransform& Canvas::Rect() const { return *RectTransform::Of(GetGameObject()); }

Vector3 Canvas::WorldToCanvasPoint(const Camera& camera, const Vector3& world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const float scale = ScaleFactor();
    return Vector3(screen.x / scale, screen.y / scale, screen.z);
}

Vector3 Canvas::CanvasToWorldPoint(const Camera& camera, Vector2 canvasPoint, float distance) const {
    const Vector2 pixel = CanvasToScreenPoint(canvasPoint);
    const float vx = pixel.x / std::max(1, camera.PixelWidth());
    const float vy = pixel.y / std::max(1, camera.PixelHeight());
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    // A camera-space point on the plane at depth 1; the screen centre (0.5, 0.5) maps to (0, 0,
    // 1). Multiplying by distance therefore measures depth along the view axis, not length along
    // the slanted ray.
    const Vector3 local((vx * 2 - 1) * tanHalf * camera.Aspect(), (vy * 2 - 1) * tanHalf, 1);
    const Transform& t = camera.GetTransform();
    return t.Position() + t.Rotation() * (local * distance);
}

const std::vector<Canvas*>& Canvas::SortedRoots() {
    CanvasList& l = L();
    // Sorting a copy leaves enabled in enabling order, which decides ties.
    l.sorted.assign(l.enabled.begin(), l.enabled.end());
    // Insertion sort: stable, in place (a stable sort would take a buffer every frame), and
    // there are only ever a few canvases.
    for (size_t i = 1; i < l.sorted.size(); ++i) {
        // The strict comparison keeps equal orders in place: orders 1, 0, 1 become 0, 1, 1 with
        // the two 1s unswapped.
        for (size_t j = i; j > 0 && l.sorted[j - 1]->sortOrder > l.sorted[j]->sortOrder; --j) {
            std::swap(l.sorted[j - 1], l.sorted[j]);
        }
    }
    return l.sorted;
}

void Canvas::Awake() { RectTransform::Of(GetGameObject())->Parts().canvas = this; }

void Canvas::OnEnable() { L().enabled.push_back(this); }

void Canvas::OnDisable() { std::erase(L().enabled, this); }
