// race/slidekit/StartSlideSegment.h — the first piece of every slide: the launch chute, whose path
// continues through the markers of its node helper (the drop onto the slide proper).
#pragma once

#include "engine/core/Ref.h"
#include "race/slidekit/NodePointHelper.h"
#include "race/slidekit/SlideSegment.h"

class StartSlideSegment : public SlideSegment {
public:
    const Ref<NodePointHelper>& NodeHelper() const { return nodeHelper; }
    void SetNodeHelper(NodePointHelper* helper) { nodeHelper = helper; }

    // Reads the nodes off the mesh, then answers them in world space followed by one node per
    // marker (its world position and world up).
    std::vector<PathNode> GetWorldSpaceNodes() override;
    // Where the next piece attaches: the last path point the start yields (its origin when
    // there is none).
    Vector3 GetOffset();

private:
    Ref<NodePointHelper> nodeHelper;
};
