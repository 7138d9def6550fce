// race/SpeedBooster.h — a booster pad on the slide at one path node and horizontal position.
// A racer whose 3D body (a sphere volume on the object tagged "Player" or "Opponent") enters
// the pad's box volume gets a speed boost on its physics body; the player also gets the camera
// surge, the booster sound and a long heavy vibration.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "engine/math/AnimationCurve.h"
#include "race/SlideElement.h"

class GameObject;

class SpeedBooster : public SlideElement {
public:
    SpeedBooster() : SlideElement(SlideElementKind::SpeedBooster) {}

    // The authored node and horizontal position (-1 ... +1 in the sense of a racer's).
    void Configure(int nodeIndex, float horizontal) {
        SlideElement::Configure(SlideElementKind::SpeedBooster, nodeIndex, horizontal);
    }
    // The roll of the pad in degrees over horizontal position + 1 (0 ... 2), scaled.
    void SetRotationOffset(AnimationCurve curve, float multiplier) {
        rotationOffsetCurve = std::move(curve);
        zRotationMultiplier = multiplier;
    }
    // The pad's volume, kept standing on the surface under the pad wherever it is placed.
    void SetTriggerVolume(BoxTriggerVolume* volume) { trigger = volume; }

    void SetRandomSpeedBoosterPositionAndHorizontal(bool overrideHorizontalOnly) {
        SetRandomPositionAndHorizontal(overrideHorizontalOnly);
    }
    void ValidatePositionAndRotation() override;

    // Content beside the pad (spray); the logic does not read them.
    Ref<GameObject> particlesLeft;
    Ref<GameObject> particlesRight;

protected:
    Quaternion PlacementTurn() const override;
    void OnTriggerEnter(TriggerVolume& other) override;

private:
    float zRotationMultiplier = 1;
    AnimationCurve rotationOffsetCurve;
    Ref<BoxTriggerVolume> trigger;
};
