// race/FinishLineParticles.cpp — placing the finish line's particles at the slide's end.
#include "race/FinishLineParticles.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameFlow.h"
#include "race/Movement.h"
#include "race/Slide.h"

namespace {

// Does two separate jobs: Validate poses the object from the last two slide nodes, and Celebrate
// answers the finish event while the component is enabled.
constexpr int LastPodiumPlace = 3;

}  // namespace

void FinishLineParticles::OnEnable() {
    finishLineCrossed = Movement::FinishLineCrossed().Add([this](Movement& racer) { Celebrate(racer); });
}

void FinishLineParticles::OnDisable() { Movement::FinishLineCrossed().Remove(finishLineCrossed); }

bool FinishLineParticles::Celebrate(Movement& racer) {
    if (!racer.GetGameObject().CompareTag("Player")) return false;
    // Without an answer the place becomes 0, which the range test below turns away.
    const int place = GameFlow::Ask(FlowQuery::CurrentRacePosition).value_or(0);
    if (place < 1 || place > LastPodiumPlace) return false;
    for (const Ref<ParticleSystem>& system : celebration) {
        if (system) system->Play(false);
    }
    return true;
}

void FinishLineParticles::Validate() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    const Slide* slide = Object::FindFirstObjectByType<Slide>();
    if (!slide || !slide->Nodes() || slide->Nodes()->size() < 2) return;
    const std::vector<PathNode>& nodes = *slide->Nodes();
    const Transform& frame = slide->GetTransform();
    // Nodes are stored in the slide's own frame, so each is taken to world space first.
    const Vector3 last = frame.TransformPoint(nodes.back().Position());
    const Vector3 forward = frame.TransformPoint(nodes[nodes.size() - 2].Position()) - last;
    const Vector3 up = frame.TransformDirection(nodes.back().Normal());
    const Quaternion r = Quaternion::LookRotation(forward, up);
    // The offset is turned before it is added: (0, 0, 2) puts the object two units back up the
    // slide from the last node.
    GetTransform().SetPositionAndRotation(last + r * offset, r);
}
