// race/SlideElement.h — where a speed booster or a water ramp stands on the slide: a path node and
// a position across the slide. The slide gathers these; the track answers range queries from
// them; when tracks repeat they are moved at random (the authored node remembered once). The
// booster and ramp behaviours sit on the same objects and take their place from here.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

enum class SlideElementKind { SpeedBooster, WaterRamp };

class SlideElement : public Component {
public:
    SlideElementKind Kind() const { return kind; }
    int ClosestNodeIndex() const { return pathIndex; }
    float HorizontalPosition() const { return horizontalPosition; }
    int OriginalPathIndex() const { return originalPathIndex; }

    // The authored place; the bounds of random placement follow the kind (ramps -0.9 ... 0.9,
    // boosters -0.7 ... 0.7, both 10 nodes either way).
    void Configure(SlideElementKind elementKind, int nodeIndex, float horizontal);

    // A new random horizontal position (bounds included) and, unless `overrideHorizontalOnly`,
    // a new node within the spread of the authored one (never below 0); then placed.
    void SetRandomPositionAndHorizontal(bool overrideHorizontalOnly);
    // Clamps the node into the track's path (0 ... node count - 2) and puts the object on the
    // slide surface there, lifted along the node normal, facing down the slide. The track is the
    // one above this object, else the first in the loaded scenes; nothing without one.
    virtual void ValidatePositionAndRotation();

protected:
    void Awake() override;

    // How far above the surface point the object stands, and its turn after facing along the slide.
    virtual float PlacementLift() const;
    virtual Quaternion PlacementTurn() const;

private:
    SlideElementKind kind = SlideElementKind::SpeedBooster;
    int pathIndex = 0;
    float horizontalPosition = 0;
    float horizontalPositionMin = -0.7f;
    float horizontalPositionMax = 0.7f;
    int pathIndexVariation = 10;
    int originalPathIndex = 0;
    bool isOriginalPathIndexStored = false;
};
