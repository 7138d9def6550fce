// screens/PulsingButtonAnimator.cpp — the pulse and the return to rest.
#include "screens/PulsingButtonAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"

// Swells and shrinks a button with one routine and eases it back to rest with another. Two flags
// steer them: isPulsing holds the last request, and isStopping means the rest routine still owns
// the scale, so a start asked for meanwhile waits for that routine to launch the pulse. Scaling is
// relative to originalScale, which is read from the button on first use unless SetOverrideSize has
// set it.
RectTransform* PulsingButtonAnimator::Button() {
    if (!button) {
        button = RectTransform::Of(GetGameObject());
        if (!hasOriginalScale) {
            originalScale = button->LocalScale();
            hasOriginalScale = true;
        }
    }
    return button.Get();
}

void PulsingButtonAnimator::OnEnable() {
    GameController* game = GameController::Instance();
    const bool inScore = game && game->GameState() == GameState::Score;
    if (pulseOnAwake || (pulseOnAwakeInScoreState && inScore)) StartPulsing();
}

// Deactivation ends the routines; the button comes back at rest, ready to pulse again.
void PulsingButtonAnimator::OnDisable() {
    if (button) button->SetLocalScale(originalScale);
    // The ended rest routine can no longer clear this flag, and left set it would keep
    // StartPulsing from launching a pulse.
    isStopping = false;
}

void PulsingButtonAnimator::StartPulsing() {
    isPulsing = true;
    if (!isStopping && GetGameObject().ActiveInHierarchy()) {
        // A repeated start replaces the running pulse, so two of them never write the scale
        // together.
        StopRoutine(pulse);
        pulse = StartRoutine(PulseRoutine());
    }
}

void PulsingButtonAnimator::StopPulsing() {
    if (!isPulsing) return;
    isPulsing = false;
    isStopping = true;
    StopRoutine(pulse);
    if (GetGameObject().ActiveInHierarchy()) {
        rest = StartRoutine(RestRoutine());
    } else {
        isStopping = false;
    }
}

void PulsingButtonAnimator::SetOverrideSize(float minSize) {
    // Caches the button, so OnDisable can apply the new resting scale even if no pulse has run.
    Button();
    originalScale = Vector3(minSize, minSize, minSize);
    hasOriginalScale = true;
}

Routine PulsingButtonAnimator::PulseRoutine() {
    RectTransform* rt = Button();
    float t = 0;
    while (true) {
        t += Time::DeltaTime() * speed;
        const float p = Mathf::PingPong(t, size);
        // p runs from 0 to size, not to 1, so with size 1.1 and a resting scale of 1 the peak is 1
        // + 0.1 * 1.1 = 1.11.
        rt->SetLocalScale(originalScale + (originalScale * size - originalScale) * p);
        co_await NextFrame();
    }
}

Routine PulsingButtonAnimator::RestRoutine() {
    RectTransform* rt = Button();
    // Easing starts from wherever the pulse was cut off, so the button does not jump.
    const Vector3 from = rt->LocalScale();
    float t = 0;
    while (t < 1) {
        t += Time::DeltaTime() * speed;
        rt->SetLocalScale(Vector3::Lerp(from, originalScale, t));
        co_await NextFrame();
    }
    rt->SetLocalScale(originalScale);
    isStopping = false;
    // Picks up a StartPulsing that came during the easing and could only set the flag.
    if (isPulsing) pulse = StartRoutine(PulseRoutine());
}
