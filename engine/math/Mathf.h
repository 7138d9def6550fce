// engine/math/Mathf.h — scalar helpers shared by the whole game: clamped interpolation,
// angle arithmetic, rounding with halves to even, and the critically damped smooth-damp.
#pragma once

#include <cmath>
#include <limits>

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Abs(float v) { return v < 0 ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    // Sin, Cos and Tan take radians; the inverse functions return radians.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Nearest whole number; a value exactly halfway goes to the even neighbour (2.5 -> 2).
    static float Round(float v);

    // Conversions to int saturate at the limits of int; NaN gives 0.
    static int RoundToInt(float v) { return ToInt(Round(v)); }
    static int FloorToInt(float v) { return ToInt(std::floor(v)); }
    static int CeilToInt(float v) { return ToInt(std::ceil(v)); }

    // a + (b - a) * t with t clamped to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp between two angles in degrees along the shorter way round.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Moves current toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // Moves an angle in degrees toward another by at most maxDelta along the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // True when a and b differ by less than a millionth of the larger magnitude,
    // or by less than eight smallest float steps near zero.
    static bool Approximately(float a, float b);
    // Interpolates from -> to with zero slope at both ends (t clamped to 0..1).
    static float SmoothStep(float from, float to, float t);
    // t wrapped into [0, length); negative t wraps from the top. Length 0 or less gives 0.
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length. Length 0 or less gives 0.
    static float PingPong(float t, float length);

    // Critically damped spring toward target. smoothTime (seconds, kept above 0.0001) is
    // roughly the time to get there; velocity is the caller's memory between calls. The
    // distance still to cover is limited to maxSpeed * smoothTime. When a step would pass
    // the target, the result is exactly the target and velocity becomes exactly 0.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);

private:
    static int ToInt(float v);
};
