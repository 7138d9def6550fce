// engine/render/Camera.h — a perspective camera: field of view, clip planes, the aspect of
// the screen, and the mapping between world points, screen pixels and rays. Works headless
// (the player's steering casts rays through it on every backend).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Camera : public Component {
public:
    // Vertical field of view in degrees, clamped to (0, 179].
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return nearClip; }
    float FarClipPlane() const { return farClip; }
    void SetClipPlanes(float nearPlane, float farPlane);
    // Width over height of the screen, unless set explicitly (render targets).
    float Aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0; }
    // Pixel size of the image this camera renders into; the screen unless a target is set.
    int PixelWidth() const;
    int PixelHeight() const;
    void SetPixelSize(int width, int height);

    Color BackgroundColor() const { return background; }
    void SetBackgroundColor(const Color& value) { background = value; }
    // Cameras draw in increasing depth order.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }

    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;

    // x, y in pixels from the bottom-left; z the distance in front of the camera in world
    // units (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y from 0 to 1 across the image.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // A ray from the near plane through the pixel (from the bottom-left).
    Ray ScreenPointToRay(const Vector2& pixel) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

private:
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspectOverride = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float depth = 0;
    Color background = Color(0.45f, 0.75f, 0.95f, 1);
};
