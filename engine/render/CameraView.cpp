// engine/render/CameraView.cpp — a camera's view of the frame.
#include "engine/render/CameraView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// Copies a camera's state into one snapshot, deriving the frustum from the same combined matrix
// that it stores.
CameraView CameraView::From(const Camera& camera, int imageHeight) {
    const Transform& t = camera.GetTransform();
    CameraView v;
    v.position = t.Position();
    v.forward = t.Forward();
    v.view = Matrix4x4::ViewFromCamera(v.position, t.Rotation());
    v.projection = camera.ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::FromMatrix(v.viewProjection);
    v.cullingMask = camera.CullingMask();
    // At 90 degrees projection(1, 1) is 1, so 1080 rows give 540 pixels per unit.
    v.pixelsPerUnit = v.projection(1, 1) * static_cast<float>(imageHeight) * 0.5f;
    return v;
}
