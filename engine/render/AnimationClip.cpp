// engine/render/AnimationClip.cpp — tracks and their evaluation.
#include "engine/render/AnimationClip.h"

#include "engine/math/Mathf.h"

#include <algorithm>

// Builds tween tracks and samples them at a point in time. AddTrack puts the keys in time order,
// and both Evaluate and Length rely on that order when they take the last key as the latest.
Vector3 TweenTrack::Evaluate(float time) const {
    if (Keys.empty()) return Vector3::Zero();
    if (time <= Keys.front().Time) return Keys.front().Value;
    for (size_t i = 1; i < Keys.size(); ++i) {
        if (time <= Keys[i].Time) {
            const float span = Keys[i].Time - Keys[i - 1].Time;
            // With keys at 1 and 3 seconds, a time of 1.5 is a fraction of 0.25 before easing.
            const float t = span > 0 ? Mathf::SmoothStep(0, 1, (time - Keys[i - 1].Time) / span) : 1.0f;
            return Vector3::LerpUnclamped(Keys[i - 1].Value, Keys[i].Value, t);
        }
    }
    return Keys.back().Value;
}

float AnimationClip::Length() const {
    float length = 0;
    for (const TweenTrack& t : tracks) {
        if (!t.Keys.empty()) length = std::max(length, t.Keys.back().Time);
    }
    return length;
}

AnimationClip& AnimationClip::AddTrack(std::string path, TweenProperty property, std::vector<TweenKey> keys) {
    // Stable, so two keys at the same time keep their given order and make a jump: the first ends
    // one segment, the second starts the next.
    std::stable_sort(keys.begin(), keys.end(), [](const TweenKey& a, const TweenKey& b) { return a.Time < b.Time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}
