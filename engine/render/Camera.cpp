// engine/render/Camera.cpp — projection and the screen mappings.
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

// Keeps the lens settings within usable ranges and maps between world space, viewport and pixels.
// The projection and the viewport mappings share the field of view and Aspect, so drawing and
// picking agree; the screen versions only scale by the pixel size. Enabling and disabling keep the
// camera in RenderRegistry, where Main searches.
void Camera::SetFieldOfView(float degrees) { fieldOfView = std::clamp(degrees, 0.0001f, 179.0f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    nearClip = std::max(nearPlane, 0.0001f);
    // Measured against the near plane already clamped above, so the depth range never collapses:
    // (5, 2) gives near 5 and far about 5.0001.
    farClip = std::max(farPlane, nearClip + 0.0001f);
}

int Camera::PixelWidth() const {
    if (target) return target->Width();
    return pixelWidth > 0 ? pixelWidth : Screen::Width();
}

int Camera::PixelHeight() const {
    if (target) return target->Height();
    return pixelHeight > 0 ? pixelHeight : Screen::Height();
}

void Camera::OnEnable() { RenderRegistry::Add(this); }
void Camera::OnDisable() { RenderRegistry::Remove(this); }

void Camera::SetPixelSize(int width, int height) {
    pixelWidth = width;
    pixelHeight = height;
}

float Camera::Aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    // The floor of 1 avoids dividing by zero when the image has no height.
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Matrix4x4 Camera::ProjectionMatrix() const { return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClip, farClip); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps a scaled parent from stretching the view.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    const Vector3 v = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point level with the camera has no projection, so it reports the centre instead of
    // dividing by almost zero.
    if (std::fabs(v.z) < 1e-6f) return Vector3(0.5f, 0.5f, v.z);
    // Behind the camera v.z is negative and mirrors x and y, so check z before using them. At 90
    // degrees, a point 10 ahead and 10 up lands on the top edge, y = 1.
    const float ndcX = v.x / (v.z * tanHalf * Aspect());
    const float ndcY = v.y / (v.z * tanHalf);
    return Vector3((ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * PixelWidth(), v.y * PixelHeight(), v.z);
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Transform& t = GetTransform();
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 local((viewport.x * 2 - 1) * tanHalf * Aspect(), (viewport.y * 2 - 1) * tanHalf, 1);
    const Vector3 direction = t.Rotation() * local;
    // The direction is still unnormalized, with a local z of 1, so scaling it by nearClip reaches
    // the near plane even off centre.
    return Ray(t.Position() + direction * nearClip, direction);
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    return ViewportPointToRay(Vector2(pixel.x / std::max(1, PixelWidth()), pixel.y / std::max(1, PixelHeight())));
}

// The registry holds the enabled cameras (a handful), so this is cheap enough for the many
// callers a frame; the lowest instance id is the first created, as a scan of the scenes would find.
Camera* Camera::Main() {
    Camera* found = nullptr;
    for (Camera* camera : RenderRegistry::Cameras()) {
        if (!camera->GetGameObject().CompareTag("MainCamera")) continue;
        if (!found || camera->InstanceId() < found->InstanceId()) found = camera;
    }
    return found;
}
