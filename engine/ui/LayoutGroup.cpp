// engine/ui/LayoutGroup.cpp — stacking children in a column or a row.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Stacks a GameObject's children in a column or a row. Arrange goes twice over the children that
// TakesPart accepts: first it settles each size and sums the lengths, then it places them one
// after another from a cursor. ChildLength and PreferredLength call each other, so a nested group
// along the same axis reports the length of its content. Groups and layout elements register in
// their RectTransform's Parts on Awake, and ChildLength looks them up there.
bool TakesPart(const GameObject& child, RectTransform*& rt) {
    if (!child.ActiveSelf()) return false;
    rt = child.GetComponent<RectTransform>();
    if (!rt) return false;
    const LayoutElement* element = rt->Parts().element.Get();
    return !(element && element->Enabled() && element->ignoreLayout);
}

Vector2 CurrentSize(const RectTransform& rt, Vector2 parentSize) {
    // Anchors spread over the full width of a 200-wide parent with a size delta of -20 give 180;
    // with coinciding anchors the delta is the size.
    return Vector2::Scale(parentSize, rt.AnchorMax() - rt.AnchorMin()) + rt.SizeDelta();
}

// 0 at the start of the free space, 0.5 in the middle, 1 at its end (left/top first).
float Share(LayoutAlignment a, bool horizontalAxis) {
    // Reads the alignment as a 3 by 3 grid, row by row: value 5 is column 2, row 1, giving shares
    // 1 and 0.5. The enumerators' order matters here.
    const int i = static_cast<int>(a);
    const int index = horizontalAxis ? i % 3 : i / 3;
    return index * 0.5f;
}

}  // namespace

void LayoutGroup::Awake() { RectTransform::Of(GetGameObject())->Parts().layout = this; }

void LayoutGroup::OnDestroy() {
    if (auto* rt = GetGameObject().GetComponent<RectTransform>(); rt && rt->Parts().layout == this) {
        rt->Parts().layout = nullptr;
    }
}

void LayoutElement::Awake() { RectTransform::Of(GetGameObject())->Parts().element = this; }

void LayoutElement::OnDestroy() {
    if (auto* rt = GetGameObject().GetComponent<RectTransform>(); rt && rt->Parts().element == this) {
        rt->Parts().element = nullptr;
    }
}

float LayoutGroup::ChildLength(RectTransform& child) const {
    const LayoutElement* element = child.Parts().element.Get();
    const float set = element && element->Enabled() ? (vertical ? element->preferredHeight : element->preferredWidth) : -1;
    // Zero is a valid set length; only a negative one falls through to the content.
    if (set >= 0) return set;
    // A nested group running the other way is passed over, since its preferred length is measured
    // along the wrong axis.
    if (const LayoutGroup* nested = child.Parts().layout.Get(); nested && nested->vertical == vertical) {
        return nested->PreferredLength();
    }
    if (const Graphic* g = child.Parts().graphic.Get(); g && g->Enabled()) {
        if (vertical) {
            // Wrapped text needs a width to know its height, so the child's size delta must
            // already hold the final width.
            if (const auto* text = dynamic_cast<const Text*>(g)) return text->PreferredHeightForWidth(child.SizeDelta().x);
            return g->PreferredHeight();
        }
        return g->PreferredWidth();
    }
    return vertical ? child.SizeDelta().y : child.SizeDelta().x;
}

float LayoutGroup::PreferredLength() const {
    const GameObject& go = GetGameObject();
    float total = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    int count = 0;
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        RectTransform* rt = nullptr;
        if (!TakesPart(*go.Child(i), rt)) continue;
        total += childControlsSizeAlong ? ChildLength(*rt) : (vertical ? rt->SizeDelta().y : rt->SizeDelta().x);
        ++count;
    }
    // Gaps lie only between children: three with spacing 10 add 20, and none adds 0 rather than a
    // negative gap.
    return total + spacing * std::max(0, count - 1);
}

void LayoutGroup::Arrange(const Rect& rect) {
    const GameObject& go = GetGameObject();
    const Vector2 parentSize = rect.Size();
    const float innerWidth = std::max(0.0f, rect.width - padding.left - padding.right);
    const float innerHeight = std::max(0.0f, rect.height - padding.top - padding.bottom);
    const float innerAlong = vertical ? innerHeight : innerWidth;
    const float innerAcross = vertical ? innerWidth : innerHeight;

    // First the sizes, so the block can be aligned as a whole.
    float total = 0;
    int count = 0;
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        RectTransform* rt = nullptr;
        if (!TakesPart(*go.Child(i), rt)) continue;
        // Has to be read before the anchors change below, because a stretched child's size depends
        // on them.
        Vector2 size = CurrentSize(*rt, parentSize);
        float& across = vertical ? size.x : size.y;
        float& along = vertical ? size.y : size.x;
        if (childControlsSizeAcross) across = innerAcross;
        // With both anchors on the parent's top-left corner the size delta is the full size, which
        // the second loop relies on.
        rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
        // Stored before ChildLength runs so that text measures its height at the new width; the
        // second call stores the resulting length.
        rt->SetSizeDelta(size);
        if (childControlsSizeAlong) along = ChildLength(*rt);
        rt->SetSizeDelta(size);
        total += along;
        ++count;
    }
    total += spacing * std::max(0, count - 1);

    // With 300 available and 200 used, centring starts at 50. Content that is too long leaves no
    // free space and starts at the near edge.
    float cursor = std::max(0.0f, innerAlong - total) * Share(childAlignment, !vertical);
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        RectTransform* rt = nullptr;
        if (!TakesPart(*go.Child(i), rt)) continue;
        const Vector2 size = rt->SizeDelta();
        const float across = vertical ? size.x : size.y;
        const float along = vertical ? size.y : size.x;
        // Not clamped: a child 140 across in a space of 100 gets -20 when centred and overhangs
        // both sides evenly.
        const float acrossOffset = (innerAcross - across) * Share(childAlignment, vertical);
        // Top-left corner of the child, from the group's top-left corner (y down).
        const float left = padding.left + (vertical ? acrossOffset : cursor);
        const float down = padding.top + (vertical ? cursor : acrossOffset);
        const Vector2 pivot = rt->Pivot();
        // The position is that of the pivot, with y up from the top-left anchor: a child 40 high,
        // 10 down, with pivot 0.5 gets y = -30.
        rt->SetAnchoredPosition(Vector2(left + pivot.x * size.x, -down - (1 - pivot.y) * size.y));
        cursor += along + spacing;
    }
}
