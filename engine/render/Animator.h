// engine/render/Animator.h — named parameters (floats, bools and triggers) that drive a
// character's poses and small tween clips. The game declares its parameters, registers a
// pose function per float (lean from "HorizontalBlend", crouch from "VerticalBlend",
// paddle from "Speed") and binds clips to triggers ("Show", "Increase"). Each LateUpdate of a
// watched run, the pose functions get the current values and a set trigger starts its
// clip (and is used up). A trigger no clip listens to stays set until ResetTrigger.
//
// Using a name that was never declared logs a warning and changes nothing, so a typo in a
// parameter name shows in the log instead of failing silently.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Transform;

enum class AnimatorParameterType { Float, Bool, Trigger };

class Animator : public Component {
public:
    using PoseFunction = std::function<void(float value)>;

    // Declares a parameter (again: keeps the first declaration and its value).
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    bool HasParameter(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    // 0 for an undeclared name (with a warning).
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Calls pose(value) every LateUpdate with the float's value (declared as a float when
    // new). Several functions may listen to one parameter.
    void AddPose(std::string parameter, PoseFunction pose);
    // Plays the clip when the trigger is set (declared as a trigger when new).
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string trigger);
    // Starts a clip by name at once; false when no such clip was added.
    bool Play(std::string_view clipName);
    // The clip playing now, or null.
    const AnimationClip* CurrentClip() const;
    float ClipTime() const { return clipTime; }
    // Multiplies the clips' playback speed.
    float Speed = 1;

    // Applies the poses and advances the clips by seconds (LateUpdate does it each frame).
    void Evaluate(float seconds);

protected:
    void LateUpdate() override;

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    struct PoseBinding {
        size_t parameter;
        PoseFunction pose;
    };
    struct ClipBinding {
        std::shared_ptr<AnimationClip> clip;
        size_t trigger;
        std::vector<Ref<Transform>> targets;  // one per track, found when first played
    };

    Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use);
    const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use) const;
    void StartClip(size_t clipIndex);
    void ApplyClip();

    std::vector<Parameter> parameters;
    std::vector<PoseBinding> poses;
    std::vector<ClipBinding> clips;
    int current = -1;
    float clipTime = 0;
};
