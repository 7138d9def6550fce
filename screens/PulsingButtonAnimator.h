// screens/PulsingButtonAnimator.h — makes a button swell and shrink to draw the eye (the race
// button, the double button), and eases it back to rest when asked to stop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class RectTransform;

class PulsingButtonAnimator : public Component {
public:
    bool pulseOnAwake = false;              // pulse whenever the object is enabled
    bool pulseOnAwakeInScoreState = false;  // the same, but only on the results
    float speed = 1;                        // time factor of the pulse
    float size = 1.1f;                      // scale factor, and the ping-pong's length

    void StartPulsing();
    // Eases back to the resting scale; a StartPulsing meanwhile resumes once at rest.
    void StopPulsing();
    // The resting scale becomes (minSize, minSize, minSize).
    void SetOverrideSize(float minSize);

    bool IsPulsing() const { return isPulsing; }
    bool IsStopping() const { return isStopping; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* Button();
    Routine PulseRoutine();
    Routine RestRoutine();

    Ref<RectTransform> button;
    Vector3 originalScale = Vector3::One();
    bool hasOriginalScale = false;
    bool isPulsing = false;
    bool isStopping = false;
    RoutineHandle pulse;
    RoutineHandle rest;
};
