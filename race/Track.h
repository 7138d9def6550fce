// race/Track.h — the root of a track scene: its slide and its finish pool, the queries opponents
// use to see what lies ahead (boosters, ramps, the end), and the landing spot for a finisher.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/EndAreaLocation.h"
#include "race/Slide.h"
#include "race/SlideEndArea.h"

class Track : public Component {
public:
    ::Slide* Slide() const { return slide.Get(); }
    ::SlideEndArea* SlideEndArea() const { return slideEndArea.Get(); }
    void SetSlide(::Slide* value) { slide = value; }
    void SetSlideEndArea(::SlideEndArea* value) { slideEndArea = value; }

    // Prepares the track for a race: every landing spot of the pool is free again.
    void Initialize();
    void Reset() { Initialize(); }

    // The next free landing spot on that side (see SlideEndArea); zero without a pool.
    Vector3 GetEndAreaNode(EndAreaLocation location);

    // The range queries: an element qualifies when its node lies 0 ... range nodes ahead of
    // compareNodeIndex. The answer is the last qualifying element in the slide's order, not the
    // nearest; without one: false, 0 (horizontal) or -1 (node). A missing slide or an empty
    // array logs an error and gives the same empty answers.
    bool IsSpeedBoosterInRange(int compareNodeIndex, int range) const;
    float GetClosestSpeedBoosterHorizontalPosition(int compareNodeIndex, int range) const;
    int GetClosestSpeedBoosterIndex(int compareNodeIndex, int range) const;
    bool IsWaterRampInRange(int compareNodeIndex, int range) const;
    float GetClosestWaterRampHorizontalPosition(int compareNodeIndex, int range) const;
    int GetClosestWaterRampIndex(int compareNodeIndex, int range) const;
    // True when fewer than endRange nodes are left from compareNodeIndex to the end.
    bool IsTrackEndInRange(int compareNodeIndex, int endRange) const;

private:
    enum class ElementArray { SpeedBoosters, Ramps };
    const SlideElement* LastInRange(ElementArray which, int compareNodeIndex, int range) const;

    Ref<::Slide> slide;
    Ref<::SlideEndArea> slideEndArea;
};
