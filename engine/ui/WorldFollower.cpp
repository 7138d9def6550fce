// engine/ui/WorldFollower.cpp — world point to canvas point, every frame.
#include "engine/ui/WorldFollower.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Projects the target through the chosen camera and moves the widget's pivot there, culling the
// widget when a camera, target or canvas is lacking or the point is not beyond the near plane.
Camera* WorldFollower::ResolveCamera() {
    if (camera) return camera.Get();
    // The main camera is looked up once and kept while it stays usable.
    if (!mainCamera || !mainCamera->IsActiveAndEnabled()) mainCamera = Camera::Main();
    return mainCamera.Get();
}

void WorldFollower::Follow() {
    RectTransform* rt = RectTransform::Of(GetGameObject());
    Camera* cam = ResolveCamera();
    const Canvas* canvas = rt->GetCanvas();
    if (!cam || !target || !canvas) {
        isInFront = false;
        rt->SetCulled(true);
        return;
    }
    const Vector3 p = canvas->WorldToCanvasPoint(*cam, target->Position() + worldOffset);
    depth = p.z;
    isInFront = p.z > cam->NearClipPlane();
    rt->SetCulled(!isInFront);
    if (!isInFront) return;
    Vector2 point = Vector2(p.x, p.y) + canvasOffset;
    if (isKeptInside) {
        const Vector2 size = canvas->Size();
        // The inner Max keeps the range valid on a narrow canvas. With margins 50 and 100, a width
        // of 800 allows 50 to 700; a width of 120 would end at 20, so the pivot stays at 50.
        point.x = Mathf::Clamp(point.x, insideMin.x, Mathf::Max(insideMin.x, size.x - insideMax.x));
        point.y = Mathf::Clamp(point.y, insideMin.y, Mathf::Max(insideMin.y, size.y - insideMax.y));
    }
    rt->SetCanvasPosition(point);
}
