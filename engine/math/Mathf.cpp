// engine/math/Mathf.cpp — the scalar helpers that are more than one expression.
#include "engine/math/Mathf.h"

#include "engine/math/SmoothDamp.h"

#include <climits>

// Provides scalar rounding, stepping, angle, wrapping and smoothing helpers. Round sends exact
// halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The angle helpers build on Repeat:
// DeltaAngle wraps the difference and MoveTowardsAngle steps along it.
float Mathf::Round(float v) {
    const float below = std::floor(v);
    const float fraction = v - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::ToInt(float v) {
    // NaN fails both range tests below, and casting it to int is undefined.
    if (std::isnan(v)) return 0;
    // INT_MAX is not a float; 2^31 is the first float beyond it.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshooting it.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return current + delta;
    // The result is not wrapped: from 355 toward 10 with a step of 10 it returns 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: from 10 to 350 the wrapped 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the inputs; the Epsilon term keeps it above zero near 0.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float Mathf::Repeat(float t, float length) {
    // Negated so that a NaN length is caught too.
    if (!(length > 0.0f)) return 0.0f;
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. a tiny negative t); fold that back to 0.
    return wrapped >= length ? 0.0f : Clamp(wrapped, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - Abs(t - length);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    const SmoothDampSpring spring = SmoothDampSpring::Make(smoothTime, deltaTime);
    const float maxChange = maxSpeed * spring.smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // With the distance limited, the spring pulls toward a nearer stand-in target.
    const float pulledTo = current - change;
    const float s = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * s) * spring.decay;
    float next = pulledTo + (change + s) * spring.decay;
    // The product is positive only when next lies beyond the target, so the motion stops there
    // instead of swinging back.
    if ((target - current) * (next - target) > 0.0f) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}
