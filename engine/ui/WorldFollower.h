// engine/ui/WorldFollower.h — keeps a widget over a point of the 3D scene (a label above a
// racer): each frame, after the cameras have moved, its pivot goes to where the camera
// sees the target, and the widget is hidden while that point is behind the camera. It places
// what is read over the scene, never what is pressed: in a run nobody watches it rests.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class Transform;

class WorldFollower final : public Component {
public:
    void SetTarget(Transform* value) { target = value; }
    Transform* Target() const { return target.Get(); }
    // Added to the target's position, world units.
    void SetWorldOffset(const Vector3& value) { worldOffset = value; }
    // Added on the canvas, canvas units.
    void SetCanvasOffset(Vector2 value) { canvasOffset = value; }
    // Keeps the pivot at least `fromMin` canvas units from the canvas's left and bottom edges
    // and `fromMax` from its right and top, so that what the widget draws stays on screen.
    void KeepInside(Vector2 fromMin, Vector2 fromMax) {
        isKeptInside = true;
        insideMin = fromMin;
        insideMax = fromMax;
    }
    // The camera to see through; null (the default) follows the main camera.
    void SetCamera(Camera* value) { camera = value; }

    // From the last placement: whether the point was in front of the camera, and how far
    // in front (world units along the view direction).
    bool IsInFront() const { return isInFront; }
    float Depth() const { return depth; }

    // Places the widget now (LateUpdate does it every frame).
    void Follow();
    int ExecutionOrder() const override { return 1000; }

protected:
    void LateUpdate() override {
        if (!Application::IsPresenting()) return Component::LateUpdate();
        Follow();
    }

private:
    Camera* ResolveCamera();

    Ref<Transform> target;
    Ref<Camera> camera;
    Ref<Camera> mainCamera;
    Vector3 worldOffset;
    Vector2 canvasOffset;
    Vector2 insideMin;
    Vector2 insideMax;
    bool isKeptInside = false;
    bool isInFront = false;
    float depth = 0;
};
