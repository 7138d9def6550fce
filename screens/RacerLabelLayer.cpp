// screens/RacerLabelLayer.cpp — when the labels show, and the overlap pass over the name tags.
#include "screens/RacerLabelLayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/OpponentPositionView.h"
#include "screens/ViewController.h"

#include <algorithm>

bool RacerLabelLayer::IsRaceInView() {
    const ViewController* views = ViewController::Instance();
    if (!views || views->CurrentViewState() != ViewState::Race || ViewController::IsExternalPopupActive()) return false;
    return !views->IsAnyPopupShown();
}

void RacerLabelLayer::Awake() {
    group = GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0);
}

void RacerLabelLayer::LateUpdate() {
    if (!Application::IsPresenting()) return Component::LateUpdate();
    // Real time: the layer must fade out under the pause popup, while the game stands still.
    const float target = IsRaceInView() ? 1.0f : 0.0f;
    const float step = Mathf::Clamp01(fadeSpeed * std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime()));
    const float alpha = Mathf::Lerp(group->Alpha(), target, step);
    group->SetAlpha(Mathf::Abs(alpha - target) < 0.01f ? target : alpha);
    if (group->Alpha() > 0) Arrange();
}

void RacerLabelLayer::Arrange() {
    tags.clear();
    const Transform& layer = GetTransform();
    // Room for every tag from the first pass on, so a racer first coming into view takes none.
    tags.reserve(layer.ChildCount());
    kept.reserve(layer.ChildCount());
    for (size_t i = 0; i < layer.ChildCount(); ++i) {
        GameObject& child = layer.GetChild(i)->GetGameObject();
        auto* tag = child.ActiveSelf() ? child.GetComponent<OpponentPositionView>() : nullptr;
        if (!tag || !tag->IsShown()) continue;
        tags.push_back({tag, tag->Depth(), tag->TagRect(tagPadding)});
    }
    // The nearest racer's tag is the one a player reads: it keeps its place.
    std::sort(tags.begin(), tags.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    kept.clear();
    for (Placed& placed : tags) {
        Rect rect = placed.rect;
        float lift = 0;
        for (const Rect& other : kept) {
            if (rect.Overlaps(other)) lift = std::max(lift, other.YMax() - rect.y);
        }
        if (lift > 0) rect.y += lift;
        const bool isClear = lift <= placed.rect.height * nudgeLimit &&
                             std::none_of(kept.begin(), kept.end(), [&](const Rect& other) { return rect.Overlaps(other); });
        if (!isClear) {
            placed.tag->Drop();
            continue;
        }
        if (lift > 0) placed.tag->Nudge(lift);
        kept.push_back(rect);
    }
}
