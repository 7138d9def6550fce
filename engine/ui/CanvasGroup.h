// engine/ui/CanvasGroup.h — a widget group: an opacity that multiplies down the tree, and
// flags that stop every widget below from being interactable or from catching the pointer.
#pragma once

#include "engine/core/Component.h"

class CanvasGroup final : public Component {
public:
    // 0 .. 1 (clamped). A group at opacity 0 is invisible to the pointer as well.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    // Buttons below take presses only while every group above them is interactable.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // False lets the pointer pass through every widget below to what lies underneath.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    // The groups above this one no longer apply below it.
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // Opacity and flags in effect for an object, from every enabled group on it and above
    // it (up to a group that ignores its parents).
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
