// engine/ui/LayoutGroup.h — stacks the active children of a widget in a column or a row,
// inside padding and with spacing, aligned as a block. A group may size its children
// along the stack to their preferred size and across it to the free width (or height).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class LayoutAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    LayoutAlignment childAlignment = LayoutAlignment::UpperLeft;
    // Along the stack: each child takes its preferred size. Across it: the free space.
    bool childControlsSizeAlong = false;
    bool childControlsSizeAcross = false;

    // Places the children inside `rect` (the group's own rectangle, local units). The layout
    // pass calls it before it lays out the children.
    void Arrange(const Rect& rect);
    // Preferred size of the stack along its axis (padding included), canvas units.
    float PreferredLength() const;

protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    void Awake() override;
    void OnDestroy() override;

private:
    float ChildLength(RectTransform& child) const;

    bool vertical;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};
