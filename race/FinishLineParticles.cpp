// race/FinishLineParticles.cpp — placing the finish line's particles at the slide's end.
#include "race/FinishLineParticles.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "race/Slide.h"

void FinishLineParticles::Validate() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    const Slide* slide = Object::FindFirstObjectByType<Slide>();
    if (!slide || !slide->Nodes() || slide->Nodes()->size() < 2) return;
    const std::vector<PathNode>& nodes = *slide->Nodes();
    const Transform& frame = slide->GetTransform();
    const Vector3 last = frame.TransformPoint(nodes.back().Position());
    const Vector3 forward = frame.TransformPoint(nodes[nodes.size() - 2].Position()) - last;
    const Vector3 up = frame.TransformDirection(nodes.back().Normal());
    const Quaternion r = Quaternion::LookRotation(forward, up);
    GetTransform().SetPositionAndRotation(last + r * offset, r);
}
