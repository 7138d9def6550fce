// race/FogCuller.cpp — the distance test against the fog's end.
#include "race/FogCuller.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

// Compares each renderer's bounds with a sphere around the main camera whose radius is the fog's
// end. Without a camera or fog, renderers switched off earlier come back on.
void FogCuller::LateUpdate() {
    if (!Application::IsPresenting()) return Component::LateUpdate();
    const Camera* camera = Camera::Main();
    if (!camera || !RenderSettings::Fog()) {
        for (const Ref<Renderer>& r : renderers) {
            if (r && !r->Enabled()) r->SetEnabled(true);
        }
        return;
    }
    const Vector3 eye = camera->GetTransform().Position();
    const float end = RenderSettings::FogEndDistance();
    for (const Ref<Renderer>& r : renderers) {
        if (!r) continue;
        // The nearest point of the bounds to the camera.
        const Bounds b = r->WorldBounds();
        // Clamps per axis: eye 0 against bounds 5 to 9 gives 5, while an eye inside gives itself,
        // so distance 0 and visible.
        const Vector3 nearest = Vector3::Min(Vector3::Max(eye, b.Min()), b.Max());
        const bool visible = (nearest - eye).SqrMagnitude() < end * end;
        if (visible != r->Enabled()) r->SetEnabled(visible);
    }
}
