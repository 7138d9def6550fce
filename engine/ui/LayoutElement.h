// engine/ui/LayoutElement.h — a widget's own say in layout groups: preferred sizes that
// override what its graphic would like, or leaving the group's layout altogether.
#pragma once

#include "engine/core/Component.h"

class LayoutElement final : public Component {
public:
    // Canvas units; negative: not set (the graphic's preference, else the current size).
    float preferredWidth = -1;
    float preferredHeight = -1;
    // Placed by its own anchors, not by the group.
    bool ignoreLayout = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};
