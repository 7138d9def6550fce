// race/slidekit/SlideSegmentData.h — one entry of a slide's build list: the piece to place next
// and how to place it.
#pragma once

#include "engine/core/Ref.h"
#include "race/slidekit/SlideSegment.h"

struct SlideSegmentData {
    Ref<SlideSegment> Segment;
    bool MirrorX = false;  // placed mirrored across its x axis
    bool Jump = false;     // a jump piece: part of its path is flown over
};
