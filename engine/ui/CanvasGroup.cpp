// engine/ui/CanvasGroup.cpp — group registration and the effect of the groups above an object.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// Combines the groups on an object and its ancestors into one opacity and two flags, computed anew
// on each EffectOn call, so a changed group counts from the next query.
void CanvasGroup::SetAlpha(float value) { alpha = Mathf::Clamp01(value); }

void CanvasGroup::Awake() { RectTransform::Of(GetGameObject())->Parts().group = this; }

void CanvasGroup::OnDestroy() {
    if (auto* rt = GetGameObject().GetComponent<RectTransform>(); rt && rt->Parts().group == this) {
        rt->Parts().group = nullptr;
    }
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* go = &object; go; go = go->Parent()) {
        const auto* group = go->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, including its ignoreParentGroups flag.
        if (!group || !group->Enabled()) continue;
        // Two nested groups at 0.5 give 0.25.
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) break;
    }
    return effect;
}
