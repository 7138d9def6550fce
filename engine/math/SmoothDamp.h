// engine/math/SmoothDamp.h — the critically damped spring behind every SmoothDamp
// (Mathf, Vector2, Vector3); included by those headers, not meant for direct use.
#pragma once

#include "engine/math/Mathf.h"

// One step of the spring: omega = 2 / smoothTime and the decay k of a step of deltaTime,
// k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) with x = omega * deltaTime.
struct SmoothDampSpring {
    float smoothTime;
    float omega;
    float decay;

    static SmoothDampSpring Make(float smoothTime, float deltaTime) {
        const float t = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / t;
        const float x = omega * deltaTime;
        return {t, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
    }
};

// The spring for a vector type with ClampMagnitude, Dot and Zero (Vector2, Vector3).
// Passing the target (judged from current along the target direction) ends exactly on
// the target with zero velocity.
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    const SmoothDampSpring spring = SmoothDampSpring::Make(smoothTime, deltaTime);
    const V change = V::ClampMagnitude(current - target, maxSpeed * spring.smoothTime);
    // With the distance limited, the spring pulls toward a nearer stand-in target.
    const V pulledTo = current - change;
    const V s = (velocity + change * spring.omega) * deltaTime;
    velocity = (velocity - s * spring.omega) * spring.decay;
    V next = pulledTo + (change + s) * spring.decay;
    if (V::Dot(target - current, next - target) > 0.0f) {
        next = target;
        velocity = V::Zero();
    }
    return next;
}
