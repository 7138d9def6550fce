// race/CameraController.cpp — the race camera's framings, follow step and field-of-view surge.
#include "race/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "race/Movement.h"
#include "race/RaceHooks.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"

#include <iterator>

namespace {

// The surge rises until it is this close to its target and falls until it is this close to rest.
constexpr float SurgeAccuracy = 0.01f;

// One row per cinematic mode. The first two multipliers flip the path's axes, and
// distanceMultiplier scales the distance back, so a negative one puts the camera ahead. In mode 1
// the reversed forward and the factor 22 together place the eye 22 camera distances down the path,
// looking back.
struct Framing {
    float forwardMultiplier, rightMultiplier, distanceMultiplier, sideOffsetRotation, sideDistance, additionalRotation;
};

// 0 follows from behind; 1 looks back at the player from far down the slide; 2 and 3 stand
// beside the player, ahead of it, turned toward the slide.
constexpr Framing CinematicFramings[] = {
    {1, 1, 1, 0, 0, 0},
    {-1, -1, 22, 0, 0, 20},
    {1, -1, -1, 90, 12, 35},
    {1, 1, -1, -90, 12, 35},
};

}  // namespace

void CameraController::Awake() {
    ControllerBehaviour<CameraController>::Awake();
    // The handler holds a Ref and tests it, so a notice that arrives after this object is gone
    // does nothing.
    Ref<CameraController> self = this;
    boosterSubscription = RaceHooks::SpeedBoosterEffect().Add([self](float multiplier) {
        if (self) self->ActivateSpeedBoosterEffect(multiplier);
    });
}

// Ends the subscription made in Awake.
void CameraController::OnDestroy() { RaceHooks::SpeedBoosterEffect().Remove(boosterSubscription); }

// Any other mode leaves the framing as it was.
void CameraController::SetCinematicMode(int mode) {
    if (mode < 0 || mode >= static_cast<int>(std::size(CinematicFramings))) return;
    const Framing& f = CinematicFramings[mode];
    forwardMultiplier = f.forwardMultiplier;
    rightMultiplier = f.rightMultiplier;
    distanceMultiplier = f.distanceMultiplier;
    sideOffsetRotation = f.sideOffsetRotation;
    sideDistance = f.sideDistance;
    additionalRotation = f.additionalRotation;
}

::Camera* CameraController::RaceCamera() {
    const CameraController* cameras = Instance();
    ::Camera* camera = cameras ? cameras->Camera() : nullptr;
    // The leading :: is needed because the member function Camera hides the class of the same name
    // here.
    return camera ? camera : ::Camera::Main();
}

void CameraController::FollowPlayer(Movement* movement, int initialNodeIndex) {
    // Only stored here: Initialize reads the node index when it places the camera, and FixedUpdate
    // reads the movement at each step.
    playerMovement = movement;
    playerInitialNodeIndex = initialNodeIndex;
}

Movement* CameraController::Followed() const { return playerMovement.Get(); }

Vector3 CameraController::NodePosition(size_t i) const {
    // Nodes are kept in the slide's own space and turned into world space here. The caller must
    // have checked the slide and the index.
    return currentSlide->GetTransform().TransformPoint((*currentSlide->Nodes())[i].Position());
}

Vector3 CameraController::NodeNormal(size_t i) const {
    return currentSlide->GetTransform().TransformDirection((*currentSlide->Nodes())[i].Normal());
}

Vector3 CameraController::TargetPosition(const Vector3& base) const {
    // up and forward are blended separately and need not stay at unit length or at right angles,
    // so the side axis is normalized before it scales an offset.
    const Vector3 right = Vector3::Cross(up, forward).Normalized() * rightMultiplier;
    return base + up * (offsetPosition.y + playerPositionOffset.y) - forward * (offsetPosition.z + playerPositionOffset.z) +
           right * (offsetPosition.x + playerPositionOffset.x);
}

Quaternion CameraController::TargetRotation() const {
    // The Euler offsets are multiplied on the right, so they turn the camera about its own axes
    // after it has been aimed along the path.
    return Quaternion::LookRotation(forward, up) * Quaternion::Euler(offsetRotation + playerRotationOffset);
}

void CameraController::Initialize() {
    Disable();
    // A surge left running would go on writing the field of view after the reset below.
    StopRoutine(effect);
    TrackController* tracks = TrackController::Instance();
    currentSlide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;
    GameController* game = GameController::Instance();
    if (!game) return;
    const GameSettings& s = game->GameSettings();
    // Must come before the offsets, which are computed from the framing fields it sets.
    SetCinematicMode(s.CinematicMode);
    if (mainCamera) mainCamera->SetFieldOfView(s.CameraZoom);
    cameraPredictionNodeOffset = s.CameraPrediction;
    // The extra pitch also raises the camera by a third of its value: mode 1 tilts by 20 degrees
    // more and stands about 6.67 higher.
    offsetPosition = {sideDistance, s.CameraElevation + additionalRotation / 3, s.CameraDistance * distanceMultiplier};
    offsetRotation = {s.CameraRotation + additionalRotation, sideOffsetRotation, 0};
    positionEasing = baseSmoothSpeed * s.CameraPositionEasing;
    rotationEasing = s.CameraRotationEasing;
    playerPositionOffset = Vector3::Zero();
    playerRotationOffset = Vector3::Zero();
    // SmoothDamp carries this speed from step to step; a leftover from the last run would push the
    // freshly placed camera away.
    velocity = Vector3::Zero();
    // A direction needs two nodes. With fewer, the settings are applied but the camera stays where
    // it is.
    if (!currentSlide || !currentSlide->Nodes() || currentSlide->Nodes()->size() < 2) return;

    const int last = static_cast<int>(currentSlide->Nodes()->size()) - 1;
    // Stops one short of the last node so that n + 1 exists: with 100 nodes, a start index of 150
    // becomes 98.
    const auto n = static_cast<size_t>(Mathf::Clamp(playerInitialNodeIndex, 0, last - 1));
    const Vector3 p = NodePosition(n);
    up = NodeNormal(n);
    forward = (NodePosition(n + 1) - p).Normalized() * forwardMultiplier;
    if (mainCamera) mainCamera->GetTransform().SetPositionAndRotation(TargetPosition(p), TargetRotation());
}

void CameraController::FixedUpdate() {
    if (!isCameraEnabled || !mainCamera || !currentSlide || !currentSlide->Nodes() || currentSlide->Nodes()->empty()) return;
    if (const Movement* m = Followed()) Follow(*m, Time::DeltaTime());
}

// Mode 1 looks back up the slide: its frame runs against the path, so it blends toward the
// reversed target direction (forwardMultiplier x targetForward) instead of flipping the blend
// itself every step; the other framings blend toward the target direction as it is.
void CameraController::Follow(const Movement& m, float dt) {
    const int last = static_cast<int>(currentSlide->Nodes()->size()) - 1;
    // A negative node index counts as 0 before the look-ahead is added: -1 with an offset of 3
    // gives node 3, not 2.
    const int a = Mathf::Clamp(Mathf::Max(m.CurrentNodeIndex(), 0) + cameraPredictionNodeOffset, 0, last);
    const int b = Mathf::Min(a + 1, last);
    const Vector3 ahead = (NodePosition(static_cast<size_t>(b)) - NodePosition(static_cast<size_t>(a))).Normalized();
    const Vector3 aheadUp = NodeNormal(static_cast<size_t>(a));
    // With prediction on, the target is halfway between the player's own direction and that of the
    // path ahead, so the camera starts to turn before the player does.
    const Vector3 targetUp = isCameraPredictionEnabled ? (aheadUp + m.Up()) / 2 : m.Up();
    const Vector3 targetForward = isCameraPredictionEnabled ? (ahead + m.Forward()) / 2 : m.Forward();
    up = Vector3::Lerp(up, targetUp, dt * rotationEasing);
    forward = Vector3::Lerp(forward, targetForward * forwardMultiplier, dt * rotationEasing);

    // A path position of exactly zero is taken as not set, and the current node stands in, so the
    // camera is not drawn to the world origin.
    const Vector3 base = m.PositionOnPath() == Vector3::Zero()
                             ? NodePosition(static_cast<size_t>(Mathf::Clamp(m.CurrentNodeIndex(), 0, last)))
                             : m.PositionOnPath();
    const float h = Mathf::Clamp(m.CurrentElevation(), 0.0f, MaxElevation);
    const float blend = playerHorizontalSmoothing * dt;
    // With the default factors a height of 4 lifts the camera by 0.8, while a height of 25 counts
    // as 10 and lifts it by 2. At a step of 0.02 seconds the offset covers a fifth of the
    // remaining way.
    playerPositionOffset = Vector3::Lerp(
        playerPositionOffset, {m.Horizontal() * playerHorizontalPositionSway, h * playerElevationPositionMultiplier, 0}, blend);
    playerRotationOffset = Vector3::Lerp(
        playerRotationOffset, {-h * playerElevationRotationMultiplier, -m.Horizontal() * playerHorizontalRotationSway, 0}, blend);

    Transform& eye = mainCamera->GetTransform();
    // The two easings work in opposite senses: positionEasing is a time, so a larger value follows
    // more slowly, while rotationEasing is a rate, so a larger value turns faster.
    const Vector3 position = Vector3::SmoothDamp(eye.Position(), TargetPosition(base), velocity, positionEasing, dt);
    eye.SetPositionAndRotation(position, Quaternion::Slerp(eye.Rotation(), TargetRotation(), dt * rotationEasing));
}

void CameraController::ActivateSpeedBoosterEffect(float speedBoosterMultiplier) {
    // Comes before the enabled test, so a running surge ends even when no new one may start. The
    // field of view then stays where the surge left it.
    StopRoutine(effect);
    if (!isCameraEnabled || !mainCamera) return;
    GameController* game = GameController::Instance();
    // The resting value comes from the settings, because the camera may still be widened by a
    // surge that was just stopped.
    const float defaultFov = game ? game->GameSettings().CameraZoom : mainCamera->FieldOfView();
    effect = StartRoutine(SpeedBoosterEffect(speedBoosterMultiplier, defaultFov));
}

Routine CameraController::SpeedBoosterEffect(float multiplier, float defaultFov) {
    // With a zoom of 60 and the default factors, a booster (1) aims at 84 and a water ramp (0.9)
    // at 75.6. The inner maximum keeps a small multiplier from narrowing the view.
    const float target = Mathf::Min(defaultFov * Mathf::Max(speedBoosterFovMultiplier * multiplier, 1.0f), speedBoosterFovMax);
    float current = mainCamera->FieldOfView();
    float t = 0;
    // The camera is tested again after each wait, since it may disappear between frames.
    while (t < 1 - SurgeAccuracy && mainCamera) {
        t = Mathf::Min(t + Time::DeltaTime() * speedBoosterTransitionIn, 1.0f);
        // Each frame blends from the value already reached, not from the start, so the view widens
        // faster than t alone would suggest.
        current = Mathf::Lerp(current, target, t);
        mainCamera->SetFieldOfView(Mathf::Min(current, target));
        co_await NextFrame();
    }
    // t carries on from the rise and now runs down, drawing the view back toward the resting
    // value, which the maximum below keeps it from undershooting.
    while (t > SurgeAccuracy && mainCamera) {
        t = Mathf::Max(t - Time::DeltaTime() * speedBoosterTransitionOut, 0.0f);
        current = Mathf::Lerp(defaultFov, current, t);
        mainCamera->SetFieldOfView(Mathf::Max(current, defaultFov));
        co_await NextFrame();
    }
}
