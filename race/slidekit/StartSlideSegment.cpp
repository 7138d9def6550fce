// race/slidekit/StartSlideSegment.cpp — the start piece's path with its entrance markers.
#include "race/slidekit/StartSlideSegment.h"

// Extends the start piece's path with its entrance markers, in the helper's order, skipping empty
// references. The nodes are read from the mesh again on each call, which discards earlier trimming
// or additions while a mesh is set.
std::vector<PathNode> StartSlideSegment::GetWorldSpaceNodes() {
    SetNodes();
    std::vector<PathNode> world = SlideSegment::GetWorldSpaceNodes();
    if (!nodeHelper) return world;
    for (const Ref<Transform>& marker : nodeHelper->Nodes()) {
        if (marker) world.emplace_back(marker->Position(), marker->Up());
    }
    return world;
}

Vector3 StartSlideSegment::GetOffset() {
    if (!Nodes()) SetNodes();
    const std::vector<PathNode> world = GetWorldSpaceNodes();
    return world.empty() ? GetTransform().Position() : world.back().Position();
}
