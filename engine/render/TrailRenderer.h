// engine/render/TrailRenderer.h — a ribbon left behind a moving object (water trails behind
// the tubes). Records a point each time the object has moved MinVertexDistance since the
// last one, in LateUpdate of a watched run; points older than Time seconds (scaled) fall
// off the tail. Width and colour run over the ribbon from the object (0) to the tail (1) by
// the points' age.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

enum class TrailAlignment {
    View,   // the ribbon turns to face the camera
    Local,  // the ribbon lies flat across the object's up (a wake on the water)
};

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        Vector3 up;
        double time = 0;  // scaled seconds since start-up when recorded
    };

    float Time = 1;                // seconds a point lives
    float MinVertexDistance = 0.1f;  // world units between recorded points
    float WidthMultiplier = 1;     // world units
    AnimationCurve WidthCurve;     // multiplies the width; no keys means 1
    Gradient ColorGradient;
    TrailAlignment Alignment = TrailAlignment::View;
    // While false no points are added; the recorded ones age out.
    bool Emitting = true;

    // Forgets every point at once (a racer put back at the start).
    void Clear() { points.clear(); }
    int PositionCount() const { return static_cast<int>(points.size()); }
    // Oldest first.
    Vector3 GetPosition(int index) const { return points[static_cast<size_t>(index)].position; }
    const std::vector<Point>& Points() const { return points; }

    Bounds WorldBounds() const override { return bounds; }
    void PrepareFrame() override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void AddRibbonPoint(const Point& p, const Vector3& tangent, float age);

    std::vector<Point> points;
    std::shared_ptr<Mesh> mesh;
    Bounds bounds;
};
