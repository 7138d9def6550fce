// race/ShadowProjector.h — the blob shadow under a racer: each frame it hangs the racer's
// projector above the racer's point on the path, casting down the curved slide wall, and
// switches it on only where the race camera can see it (in front of the camera, near it, and
// not once the racer has left the slide for the pool). On a child object of the racer, beside
// an engine Projector.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Camera;
class Movement;
class Projector;
class Slide;

class ShadowProjector : public Component {
public:
    explicit ShadowProjector(bool isPlayer = false) : isPlayer(isPlayer) {}

    bool IsPlayer() const { return isPlayer; }
    float ProjectorHeight() const { return projectorHeight; }
    float MaxDistanceFromCamera() const { return maxDistanceFromCamera; }
    void SetProjectorHeight(float value) { projectorHeight = value; }
    void SetMaxDistanceFromCamera(float value) { maxDistanceFromCamera = value; }

    // The rule: the camera faces the shadow, is nearer than maxDistanceFromCamera, and the
    // racer is not at the slide's last node.
    static bool IsVisible(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& shadowPosition,
                          float maxDistanceFromCamera, int currentNodeIndex, int lastNodeIndex);

protected:
    void Awake() override;
    void Update() override;

private:
    int LastNodeIndex();

    bool isPlayer = false;
    float projectorHeight = 1.5f;        // world units above the racer's path point, along the slide's up
    float maxDistanceFromCamera = 30;    // world units
    Ref<Movement> movement;
    Ref<Projector> projector;
    Ref<Slide> slide;
};
