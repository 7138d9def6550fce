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

#include <cstdint>
#include <memory>

class RenderTexture;

// What a camera does to its image before drawing.
enum class CameraClearFlags {
    Skybox,      // the sky gradient and sun (the background colour where there is no sky)
    SolidColor,  // the background colour
    Depth,       // keeps the colour, clears depth (an overlay camera)
    Nothing,
};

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
    // Pixel size of the image this camera renders into: the target texture's when it has
    // one, else the size set here, else the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    void SetPixelSize(int width, int height);

    Color BackgroundColor() const { return background; }
    void SetBackgroundColor(const Color& value) { background = value; }
    // Cameras draw in increasing depth order.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }

    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    // Bits of the layers this camera draws (all by default).
    uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(uint32_t value) { cullingMask = value; }
    // Draws into the texture instead of the window (a preview shown by the interface);
    // null draws to the window.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target = std::move(texture); }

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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspectOverride = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float depth = 0;
    Color background = Color(0.45f, 0.75f, 0.95f, 1);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    uint32_t cullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> target;
};
