// engine/math/AnimationCurve.h — a curve of keys joined by cubic Hermite segments: the
// tuning profiles (jump height, boost strength, recovery) authored in content.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

// One key. Tangents are slopes (value per unit of time); an infinite tangent on either side
// of a segment holds the segment at its first key's value (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; keys that AddKey refuses are dropped.
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // Two keys holding value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Reads {"keys": [{"time": 0, "value": 0, "in": 0, "out": 2}, ...]} or the short form
    // [[time, value, in, out], ...]; in and out may be left out (0) and may be "inf" or
    // "-inf" for a step; unknown fields are refused (they are typos). On bad input returns
    // nothing and, when error is given, a sentence naming the faulty key and field, e.g.
    // "keys[1]: 'time' is missing". Never throws.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string* error);

    // Inserts the key in time order and returns its index; -1 (and no change) when a key
    // already has that time or the time is not finite.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    const std::vector<Keyframe>& Keys() const { return keys; }
    // The number of keys.
    int Length() const { return static_cast<int>(keys.size()); }

    // The curve at time: the first key's value before it, the last key's value after it,
    // 0 without keys. Does not allocate.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};
