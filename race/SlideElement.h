// race/SlideElement.h — where a speed booster or a water ramp stands on the slide: a path node and
// a position across the slide. The slide gathers these; the track answers range queries from
// them; when tracks repeat they are moved at random (the authored node remembered once). The
// booster and the ramp (SpeedBooster, Ramp) derive from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

enum class SlideElementKind { SpeedBooster, WaterRamp };

class SlideElement : public Component {
public:
    SlideElement() = default;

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

    // Where a racer at this node and horizontal position touches the surface, facing down the
    // slide with the surface's up, as last placed.
    Vector3 SurfacePosition() const { return surfacePosition; }
    Quaternion SurfaceRotation() const { return surfaceRotation; }
    // The drawn part, kept on the surface (its world placement set) whenever the element is placed.
    void SetSurfaceLook(Transform* look) { surfaceLook = look; }

protected:
    explicit SlideElement(SlideElementKind elementKind);
    void Awake() override;

    // How far above the surface point the object stands, and its turn after facing along the slide.
    virtual float PlacementLift() const;
    virtual Quaternion PlacementTurn() const;

private:
    void SetKind(SlideElementKind elementKind);

    SlideElementKind kind = SlideElementKind::SpeedBooster;
    int pathIndex = 0;
    float horizontalPosition = 0;
    float horizontalPositionMin = -0.7f;
    float horizontalPositionMax = 0.7f;
    int pathIndexVariation = 10;
    int originalPathIndex = 0;
    bool isOriginalPathIndexStored = false;
    Vector3 surfacePosition;
    Quaternion surfaceRotation;
    Ref<Transform> surfaceLook;
};
