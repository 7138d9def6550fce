// engine/render/Animator.cpp — parameters, pose functions and tween playback.
#include "engine/render/Animator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps named parameters, plays at most one clip at a time and feeds float values to pose
// functions. Setters and getters go through Find, which checks the name and type; the bindings
// made by AddPose and AddClip hold parameter indices instead. Evaluate uses up the set triggers,
// advances and applies the current clip, then runs the poses. Play starts a clip without a
// trigger.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (HasParameter(name)) return;
    // A trigger starts unset whatever default is passed, so declaring one can't start a clip.
    parameters.push_back({std::move(name), type, type == AnimatorParameterType::Trigger ? 0 : defaultValue});
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.name == name; });
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) {
    for (Parameter& p : parameters) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        Log::Warning("Animator on {}: parameter '{}' is a {}, not a {} ({})", GetGameObject().Name(), name,
                     TypeName(p.type), TypeName(type), use);
        return nullptr;
    }
    Log::Warning("Animator on {}: parameter '{}' does not exist ({})", GetGameObject().Name(), name, use);
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) const {
    // The cast only shares the lookup, which changes no parameter; the result is const again for
    // the caller.
    return const_cast<Animator*>(this)->Find(name, type, use);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->value != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && p->value != 0;
}

void Animator::AddPose(std::string parameter, PoseFunction pose) {
    AddParameter(parameter, AnimatorParameterType::Float);
    // An index stays valid when the vector grows, where a pointer would not, because parameters
    // are only appended. Names are unique, so at most one entry matches and the function is moved
    // once.
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) poses.push_back({i, std::move(pose)});
    }
}

void Animator::AddClip(std::shared_ptr<AnimationClip> clip, std::string trigger) {
    if (!clip) return;
    AddParameter(trigger, AnimatorParameterType::Trigger);
    for (size_t i = 0; i < parameters.size(); ++i) {
        // The targets start empty, which tells StartClip to look them up on the first play.
        if (parameters[i].name == trigger) clips.push_back({std::move(clip), i, {}});
    }
}

bool Animator::Play(std::string_view clipName) {
    for (size_t i = 0; i < clips.size(); ++i) {
        // When clips share a name, the first one added plays.
        if (clips[i].clip->Name() == clipName) {
            StartClip(i);
            // Shows the clip's pose at time 0 now instead of at the next Evaluate.
            ApplyClip();
            return true;
        }
    }
    Log::Warning("Animator on {}: no clip '{}'", GetGameObject().Name(), clipName);
    return false;
}

const AnimationClip* Animator::CurrentClip() const { return current >= 0 ? clips[current].clip.get() : nullptr; }

void Animator::StartClip(size_t index) {
    ClipBinding& binding = clips[index];
    // The path lookup, with its warnings, is kept for later plays, so a child renamed afterwards
    // is not searched for again.
    if (binding.targets.empty()) {
        for (const TweenTrack& track : binding.clip->Tracks()) {
            Transform* target = track.Path.empty() ? &GetTransform() : GetTransform().Find(track.Path);
            if (!target) Log::Warning("Animator on {}: clip '{}' has no object '{}'", GetGameObject().Name(),
                                      binding.clip->Name(), track.Path);
            // A missing target is stored too, since ApplyClip pairs targets with tracks by index.
            binding.targets.emplace_back(target);
        }
    }
    current = static_cast<int>(index);
    // Starting the clip that is already playing rewinds it.
    clipTime = 0;
}

void Animator::ApplyClip() {
    if (current < 0) return;
    const ClipBinding& binding = clips[current];
    const auto& tracks = binding.clip->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        Transform* target = binding.targets[i].Get();
        if (!target) continue;
        const Vector3 v = tracks[i].Evaluate(clipTime);
        switch (tracks[i].Property) {
            case TweenProperty::LocalPosition: target->SetLocalPosition(v); break;
            case TweenProperty::LocalEulerAngles: target->SetLocalEulerAngles(v); break;
            case TweenProperty::LocalScale: target->SetLocalScale(v); break;
        }
    }
}

void Animator::Evaluate(float seconds) {
    // Triggers are used up in the order the clips were added. If two different ones are set, both
    // are cleared and the later clip plays; if two clips share one, the first clears it and the
    // second does not start.
    for (size_t i = 0; i < clips.size(); ++i) {
        Parameter& trigger = parameters[clips[i].trigger];
        if (trigger.value != 0) {
            trigger.value = 0;
            StartClip(i);
        }
    }
    if (current >= 0) {
        const AnimationClip& clip = *clips[current].clip;
        // A clip started above advances in this same call, so its first applied time is seconds *
        // Speed, not 0.
        clipTime += seconds * Speed;
        const float length = clip.Length();
        // Keeps the overshoot so loops don't drift: at length 2, a time of 2.3 becomes 0.3. A zero
        // length is skipped because fmod by zero gives NaN.
        if (clip.Looping() && length > 0) clipTime = std::fmod(clipTime, length);
        ApplyClip();
        // Cleared only after ApplyClip, so a step past the end still leaves the targets on their
        // last keys.
        if (!clip.Looping() && clipTime >= length) current = -1;
    }
    // Poses run after the clip, so a pose function that writes the same transform property wins.
    for (const PoseBinding& binding : poses) binding.pose(parameters[binding.parameter].value);
}

void Animator::LateUpdate() {
    // Poses are only seen; the parameters keep their values for whoever reads them.
    if (!Application::IsPresenting()) return Component::LateUpdate();
    Evaluate(Time::DeltaTime());
}
