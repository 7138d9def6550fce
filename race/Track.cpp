// race/Track.cpp — race set-up and the look-ahead queries of a track.
#include "race/Track.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Readies a track for a race and answers what lies ahead of a node. The booster and ramp queries
// all go through LastInRange, which scans the slide's list anew on each call, so elements that
// were moved are seen at their new nodes. The landing spots are refilled only when the slide
// exists and has nodes; otherwise the pool stays as it was.
void Track::Initialize() {
    if (!slide) return;
    if (!slide->Nodes()) {
        Log::Error("Slide {} nodes are null", slide->GetGameObject().Name());
        return;
    }
    if (slide->Nodes()->empty()) {
        Log::Error("Slide {} node array is zero length", slide->GetGameObject().Name());
        return;
    }
    if (slideEndArea) slideEndArea->Reset();
}

Vector3 Track::GetEndAreaNode(EndAreaLocation location) {
    // Each call uses up a spot, so ask once per finisher and keep the answer.
    return slideEndArea ? slideEndArea->GetNextFreePosition(location) : Vector3::Zero();
}

const SlideElement* Track::LastInRange(ElementArray which, int compareNodeIndex, int range) const {
    const bool isBooster = which == ElementArray::SpeedBoosters;
    if (!slide) {
        Log::Error(isBooster ? "Speed Booster error: Slide is null!" : "Water Ramp error: Slide is null!");
        return nullptr;
    }
    const std::vector<Ref<SlideElement>>& elements = isBooster ? slide->SpeedBoosters() : slide->Ramps();
    if (elements.empty()) {
        Log::Error(isBooster ? "Speed Booster error: Array is empty!" : "Water Ramp error: Array is empty!");
        return nullptr;
    }
    const SlideElement* found = nullptr;
    for (const Ref<SlideElement>& element : elements) {
        // The list may hold empty references, which are passed over.
        if (!element) continue;
        // From node 100 with range 20, elements at 105, 118 and 130 lie 5, 18 and 30 ahead; the
        // first two qualify and 118 is returned. Elements behind give a negative number and drop
        // out.
        const int ahead = element->ClosestNodeIndex() - compareNodeIndex;
        // No early exit: a later match replaces the earlier one.
        if (ahead >= 0 && ahead <= range) found = element.Get();
    }
    return found;
}

bool Track::IsSpeedBoosterInRange(int compareNodeIndex, int range) const {
    return LastInRange(ElementArray::SpeedBoosters, compareNodeIndex, range) != nullptr;
}

float Track::GetClosestSpeedBoosterHorizontalPosition(int compareNodeIndex, int range) const {
    const SlideElement* e = LastInRange(ElementArray::SpeedBoosters, compareNodeIndex, range);
    // 0 is also a real position, the middle of the slide, so the in-range query is what tells the
    // two apart.
    return e ? e->HorizontalPosition() : 0.0f;
}

int Track::GetClosestSpeedBoosterIndex(int compareNodeIndex, int range) const {
    const SlideElement* e = LastInRange(ElementArray::SpeedBoosters, compareNodeIndex, range);
    // Node indexes start at 0, so -1 cannot be mistaken for one.
    return e ? e->ClosestNodeIndex() : -1;
}

bool Track::IsWaterRampInRange(int compareNodeIndex, int range) const {
    return LastInRange(ElementArray::Ramps, compareNodeIndex, range) != nullptr;
}

float Track::GetClosestWaterRampHorizontalPosition(int compareNodeIndex, int range) const {
    const SlideElement* e = LastInRange(ElementArray::Ramps, compareNodeIndex, range);
    return e ? e->HorizontalPosition() : 0.0f;
}

int Track::GetClosestWaterRampIndex(int compareNodeIndex, int range) const {
    const SlideElement* e = LastInRange(ElementArray::Ramps, compareNodeIndex, range);
    return e ? e->ClosestNodeIndex() : -1;
}

bool Track::IsTrackEndInRange(int compareNodeIndex, int endRange) const {
    // With 200 nodes and an endRange of 10, node 190 leaves 10 and gives false, while 191 leaves 9
    // and gives true. The cast keeps the subtraction signed, so an index past the end also counts
    // as in range.
    return slide && slide->Nodes() && static_cast<int>(slide->Nodes()->size()) - compareNodeIndex < endRange;
}
