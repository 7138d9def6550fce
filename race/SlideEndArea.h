// race/SlideEndArea.h — the finish pool's landing spots: three groups of markers (left, centre,
// right), each handed out last marker first, one racer per spot, until the next race frees them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "race/EndAreaLocation.h"

#include <vector>

class SlideEndArea : public Component {
public:
    void SetMarkers(std::vector<Ref<Transform>> left, std::vector<Ref<Transform>> center, std::vector<Ref<Transform>> right);

    // Frees every spot: each side's stack is refilled from its markers' world positions, in
    // order, so the marker listed last is handed out first.
    void Reset();
    // Takes the next free spot of that side; when the side is full, of the nearest other side
    // (left and right try the centre first). The zero vector once every spot is taken.
    Vector3 GetNextFreePosition(EndAreaLocation location);

private:
    std::vector<Vector3>& StackOf(EndAreaLocation location);

    std::vector<Ref<Transform>> leftNodeTransforms;
    std::vector<Ref<Transform>> centerNodeTransforms;
    std::vector<Ref<Transform>> rightNodeTransforms;
    std::vector<Vector3> leftNodeStack;
    std::vector<Vector3> centerNodeStack;
    std::vector<Vector3> rightNodeStack;
};
