// engine/render/AnimationClip.h — a small tween: keyframed local position, rotation (Euler
// degrees) or scale of the animator's object or of its children by path ("Body/Head").
// Values between keys ease smoothly; before the first key and after the last they hold.
#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

enum class TweenProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct TweenKey {
    float Time = 0;  // seconds from the clip's start
    Vector3 Value;
};

struct TweenTrack {
    std::string Path;  // "" for the animator's own object
    TweenProperty Property = TweenProperty::LocalScale;
    std::vector<TweenKey> Keys;  // in time order

    Vector3 Evaluate(float time) const;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool looping = false) : name(std::move(name)), looping(looping) {}

    const std::string& Name() const { return name; }
    bool Looping() const { return looping; }
    // Seconds up to the last key of any track.
    float Length() const;

    // Keys are sorted by time as they are added.
    AnimationClip& AddTrack(std::string path, TweenProperty property, std::vector<TweenKey> keys);
    const std::vector<TweenTrack>& Tracks() const { return tracks; }

private:
    std::string name;
    bool looping;
    std::vector<TweenTrack> tracks;
};
