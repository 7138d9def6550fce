// race/ShadowProjector.cpp — placing the racer's shadow and the rule for showing it.
#include "race/ShadowProjector.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"

// Hangs a projector over the racer's path point and decides each presented frame whether it casts.
// Awake finds the racer's movement above it and the projector beside it; Update does nothing
// unless both exist and the movement is active. It then feeds the main camera, the shadow's place
// and the node indices to the static visibility rule.
bool ShadowProjector::IsVisible(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& shadowPosition,
                                float maxDistanceFromCamera, int currentNodeIndex, int lastNodeIndex) {
    const Vector3 d = cameraPosition - shadowPosition;
    // The vector d runs from shadow to camera, so a shadow ahead gives a negative dot product:
    // camera at z 0 facing +z, shadow at z 10, result -1. Squared lengths spare a root; a limit of
    // 30 compares with 900, and exactly 30 is hidden.
    return Vector3::Dot(cameraForward, d.Normalized()) < 0 &&
           d.SqrMagnitude() < maxDistanceFromCamera * maxDistanceFromCamera && currentNodeIndex != lastNodeIndex;
}

void ShadowProjector::Awake() {
    movement = GetComponentInParent<Movement>();
    projector = GetComponent<Projector>();
    if (!isPlayer && projector) projector->SetEnabled(false);
}

int ShadowProjector::LastNodeIndex() {
    if (!slide) {
        const TrackController* tracks = TrackController::Instance();
        const Track* track = tracks ? tracks->Track() : nullptr;
        slide = track ? track->Slide() : Object::FindFirstObjectByType<Slide>();
    }
    // Without nodes the -1 matches no valid node index, so the last-node test then hides nothing.
    return slide && slide->Nodes() ? static_cast<int>(slide->Nodes()->size()) - 1 : -1;
}

void ShadowProjector::Update() {
    if (!Application::IsPresenting()) return Component::Update();
    if (!movement || !projector || !movement->IsActiveAndEnabled()) return;
    const Camera* camera = Camera::Main();
    // Judged from the shadow's position before this frame's placement below. No main camera means
    // no shadow.
    projector->SetEnabled(camera && IsVisible(camera->GetTransform().Position(), camera->GetTransform().Forward(),
                                              GetTransform().Position(), maxDistanceFromCamera,
                                              movement->CurrentNodeIndex(), LastNodeIndex()));
    GetTransform().SetPositionAndRotation(movement->PositionOnPath() + movement->Up() * projectorHeight,
                                          Quaternion::LookRotation(-movement->RotatedUp(), movement->Forward()));
}
