// race/CameraController.h — drives the race camera: it rides behind and above the player down the
// slide (or, in the cinematic framings, beside or ahead of the player), looks a few nodes ahead so
// it turns into curves early, sways and tilts with the player's place across the slide and height
// in jumps, and widens its field of view for a moment on a speed booster or a water ramp. Follows
// in the physics step, in step with the racers; the field-of-view surge runs per rendered frame.
// Works headless (player control casts its steering rays through this camera).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "flow/ControllerBehaviour.h"

class Camera;
class Movement;
class Slide;
struct GameSettings;

class CameraController : public ControllerBehaviour<CameraController> {
public:
    // ---- authored ----
    float playerHorizontalPositionSway = 1;       // sideways shift per unit of the player's Horizontal
    float playerHorizontalRotationSway = 1;       // turn about the camera's up, degrees per unit of Horizontal
    float playerHorizontalSmoothing = 10;         // rate the sway and tilt follow their targets, per second
    float playerElevationPositionMultiplier = 0.2f;  // lift per unit of height above the slide
    float playerElevationRotationMultiplier = 1;  // pitch, degrees per unit of height above the slide
    bool isCameraPredictionEnabled = true;        // blend the path a few nodes ahead into the direction
    Ref<::Camera> mainCamera;
    // The movement the camera follows and the node it starts at: the player's, handed over by
    // the game flow before Initialize (see FollowPlayer).
    Ref<Movement> playerMovement;
    int playerInitialNodeIndex = 0;
    float baseSmoothSpeed = 0.5f;                 // factor of the position easing time
    float speedBoosterFovMultiplier = 1.4f;
    float speedBoosterTransitionIn = 2;           // rise rate of the surge, per second
    float speedBoosterTransitionOut = 1;          // fall rate of the surge, per second
    float speedBoosterFovMax = 135;               // degrees

    // The highest the player's height above the slide counts for the lift and tilt.
    static constexpr float MaxElevation = 10;

    // Start state: the framing from CinematicMode, the camera placed at once at the start node
    // framing, disabled.
    void Initialize() override;
    // The player's racer and its start node, from player control.
    void FollowPlayer(Movement* movement, int initialNodeIndex);
    void Enable() override { isCameraEnabled = true; }
    void Disable() override { isCameraEnabled = false; }

    // Widens the field of view for a moment: 1 for a booster, 0.9 for a water ramp. A running
    // surge stops; a new one starts only while the camera is enabled.
    void ActivateSpeedBoosterEffect(float speedBoosterMultiplier);

    ::Camera* Camera() const { return mainCamera.Get(); }
    // The camera of the scene's camera controller, else the main camera; null without either.
    static ::Camera* RaceCamera();
    bool IsCameraEnabled() const { return isCameraEnabled; }
    // The camera frame, blended every step, and the smoothed sway (x), lift (y) and tilt offsets.
    Vector3 Up() const { return up; }
    Vector3 Forward() const { return forward; }
    Vector3 PlayerPositionOffset() const { return playerPositionOffset; }
    Vector3 PlayerRotationOffset() const { return playerRotationOffset; }
    Vector3 OffsetPosition() const { return offsetPosition; }
    Vector3 OffsetRotation() const { return offsetRotation; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void SetCinematicMode(int mode);
    Movement* Followed() const;
    Vector3 NodePosition(size_t i) const;
    Vector3 NodeNormal(size_t i) const;
    Vector3 TargetPosition(const Vector3& base) const;
    Quaternion TargetRotation() const;
    void Follow(const Movement& m, float dt);
    Routine SpeedBoosterEffect(float multiplier, float defaultFov);

    Ref<Slide> currentSlide;
    int cameraPredictionNodeOffset = 0;
    Vector3 offsetPosition;  // x to the side, y up, z back
    Vector3 offsetRotation;  // Euler degrees after the look rotation
    float positionEasing = 0.1f;
    float rotationEasing = 5;
    Vector3 up = Vector3::Up();
    Vector3 forward = Vector3::Forward();
    Vector3 velocity;
    bool isCameraEnabled = false;
    RoutineHandle effect;
    Vector3 playerPositionOffset;
    Vector3 playerRotationOffset;
    float forwardMultiplier = 1;
    float rightMultiplier = 1;
    float distanceMultiplier = 1;
    float sideOffsetRotation = 0;
    float sideDistance = 0;
    float additionalRotation = 0;
    EventSubscription boosterSubscription;
};
