// engine/ui/UiLayout.cpp — the walk over the widget trees.
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace {

// Groups this faint are treated as hidden: neither drawn nor hit.
constexpr float invisibleAlpha = 0.001f;

// One list shared by Run, Items and Raycast; clearing it on each run keeps its memory.
std::vector<UiItem>& ItemList() {
    static std::vector<UiItem> items;
    return items;
}

// The group effect is passed by value, so what one branch changes reaches its descendants but not
// its siblings.
void Walk(RectTransform& rt, const Rect& parentRect, const Affine2D& parentFrame, CanvasGroup::Effect effect,
          float scale, bool isRoot) {
    // Skips the whole subtree: nothing below is placed, listed or hit, and stored placements keep
    // their earlier values.
    if (rt.IsCulled()) return;
    RectTransform::Placement placement;
    if (isRoot) {
        const Vector2 size = rt.Parts().canvas->Size();
        placement.rect = Rect(0, 0, size.x, size.y);
    } else {
        rt.Place(parentRect, parentFrame, placement.rect, placement.toCanvas);
    }
    if (const CanvasGroup* group = rt.Parts().group.Get(); group && group->Enabled()) {
        // Drops everything inherited before applying the group's own values. Otherwise opacities
        // multiply, 0.5 inside 0.5 giving 0.25, and a flag turned off above stays off.
        if (group->IgnoreParentGroups()) effect = {};
        effect.alpha *= group->Alpha();
        effect.interactable = effect.interactable && group->Interactable();
        effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts();
    }
    placement.alpha = effect.alpha;
    placement.interactable = effect.interactable;
    placement.blocksRaycasts = effect.blocksRaycasts;
    rt.StorePlacement(placement);

    // Must come before the walk into the children, so that they are placed with what the group has
    // just arranged.
    if (LayoutGroup* layout = rt.Parts().layout.Get(); layout && layout->Enabled()) layout->Arrange(placement.rect);
    // A faint graphic is left out, but its children are still walked, since a group below may
    // ignore its parents and be visible again.
    if (Graphic* g = rt.Parts().graphic.Get(); g && g->IsActiveAndEnabled() && effect.alpha > invisibleAlpha) {
        // Added before its children, which therefore draw over it. Interactable is not part of
        // being hittable: a disabled widget still catches the pointer and shields what lies
        // behind.
        ItemList().push_back({g, &rt, scale, g->RaycastTarget() && effect.blocksRaycasts});
    }

    const GameObject& go = rt.GetGameObject();
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject* child = go.Child(i);
        if (!child->ActiveInHierarchy() || child->IsPendingDestroy()) continue;
        RectTransform* crt = child->GetComponent<RectTransform>();
        if (!crt || crt->Parts().canvas) continue;  // not a widget, or a canvas of its own
        Walk(*crt, placement.rect, placement.toCanvas, effect, scale, false);
    }
}

}  // namespace

void UiLayout::Run() {
    ItemList().clear();
    for (Canvas* canvas : Canvas::SortedRoots()) {
        Walk(canvas->Rect(), {}, {}, {}, canvas->ScaleFactor(), true);
    }
}

const std::vector<UiItem>& UiLayout::Items() { return ItemList(); }

Graphic* UiLayout::Raycast(Vector2 screenPixel) {
    const auto& items = ItemList();
    // Walks from the front, so the first hit is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->hittable) continue;
        const RectTransform::Placement& p = it->rect->LastPlacement();
        // The pixel becomes canvas units (300 at scale 1.5 is 200), then the widget's own frame,
        // where its rectangle is upright even if the widget is rotated.
        const Vector2 local = p.toCanvas.Inverse().Apply(screenPixel / it->canvasScale);
        if (p.rect.Contains(local)) return it->graphic;
    }
    return nullptr;
}

PointerHandler* UiLayout::HandlerFor(Graphic& graphic) {
    for (RectTransform* rt = &graphic.GetRectTransform(); rt; rt = rt->ParentRect()) {
        // Disabled handlers are passed over in favour of one further up. The canvas object's own
        // handler is tested before the search stops there.
        if (PointerHandler* h = rt->Parts().handler.Get(); h && h->IsActiveAndEnabled()) return h;
        if (rt->Parts().canvas) break;
    }
    return nullptr;
}
