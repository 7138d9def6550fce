// screens/PreviewCamera.cpp — facing the sunlight, sizing the picture and turning the racer.
#include "screens/PreviewCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

// The stage is the camera's parent, and the racer's.
void PreviewCamera::OnEnable() {
    if (Transform* stage = GetTransform().Parent()) FaceTheSun(*stage, sunAngle);
    FitTexture();
}

void PreviewCamera::FaceTheSun(Transform& stage, float sunAngle) {
    const Light* sun = Light::Sun();
    if (!sun) return;
    const Vector3 light = sun->Direction();
    if (Mathf::Abs(light.x) + Mathf::Abs(light.z) < 0.001f) return;  // straight down: any way will do
    const float yaw = std::atan2(light.x, light.z) * Mathf::Rad2Deg + sunAngle;
    stage.SetRotation(Quaternion::Euler(0, yaw, 0));
}

void PreviewCamera::FitTexture() {
    Camera* camera = GetGameObject().GetComponent<Camera>();
    const auto& target = camera ? camera->TargetTexture() : nullptr;
    if (!target) return;
    float width = 0, height = 0;
    for (const Ref<RawImage>& image : images) {
        if (!image || !image->GetGameObject().ActiveInHierarchy()) continue;
        const Rect r = image->GetRectTransform().ScreenRect();
        width = std::max(width, r.width);
        height = std::max(height, r.height);
    }
    if (width < 1 || height < 1) return;
    const float scale = std::min(supersampling, static_cast<float>(maximumSize) / std::max(width, height));
    // Whole multiples of 16 pixels, so that a window resized by a pixel keeps its texture.
    const auto fit = [scale](float pixels) { return std::max(16, static_cast<int>(std::ceil(pixels * scale / 16)) * 16); };
    const int w = fit(width), h = fit(height);
    if (w != target->Width() || h != target->Height()) target->SetSize(w, h);
    camera->SetAspect(static_cast<float>(w) / static_cast<float>(h));
}

void PreviewCamera::Update() {
    FitTexture();
    if (!racer) return;
    heading = std::fmod(heading + turnSpeed * Time::DeltaTime(), 360.0f);
    racer->SetLocalRotation(Quaternion::Euler(0, heading, 0));
}
