// race/slidekit/NodePointHelper.h — an ordered list of marker objects that extend a path beyond
// a piece's own mesh (the start piece's drop onto the slide). Each marker gives one path
// point: its world position and its world up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

class NodePointHelper : public Component {
public:
    const std::vector<Ref<Transform>>& Nodes() const { return nodes; }
    void AddNode(Transform& marker) { nodes.emplace_back(&marker); }

private:
    std::vector<Ref<Transform>> nodes;
};
