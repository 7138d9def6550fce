// race/Movement.h — a racer's path movement: places the racer on the 3D slide once per physics
// step from its 2D state (distance down the slide, position across it), and each frame turns
// the tube to its heading, feeds the animation, lays the water trails and, after the finish,
// glides the racer into its landing spot in the pool. Plays the back-bump flash. Drives the
// racer's animator through the floats "HorizontalBlend", "VerticalBlend" and "Speed" (declared
// on it when the movement is created) and places the trail renderers below the racer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "race/MovementData.h"
#include "race/slidekit/PathNode.h"
#include "race/slidekit/SlideCrossSection.h"

#include <memory>
#include <span>
#include <vector>

class IRacerOverlay;
class GameObject;
class Slide;
class Track;

// The racer template's settings of its path movement.
struct MovementSettings {
    Ref<GameObject> tube;  // the visible tube, turned separately from the racer object
    Ref<ParticleSystem> backBumpParticleSystem;
    std::vector<Ref<ParticleSystem>> trailParticleSystems;  // stopped while airborne
    float rotationSpeedMultiplier = 15;  // share of the tube's turn toward its heading per second
    float yOffset = 0;                   // extra lift along the slide normal, world units
    Quaternion tubeRotationOffset = Quaternion::Euler(-90, 0, 0);  // applied after every tube orientation
    bool isBackBumpParticleEffect = false;
    float backBumpEffectSpeed = 2.5f;    // overlay alpha change per second of the back-bump flash
    float backBumpEffectAlphaMax = 1;
};

class Movement : public Component {
public:
    static constexpr float SlideHeight = SlideCrossSection::SlideHeight;
    static constexpr float SlideWidght = SlideCrossSection::SlideWidght;

    void Configure(const MovementSettings& value) { settings = value; }
    const MovementSettings& Settings() const { return settings; }

    // Puts the racer on node trackOffset of the current track's slide (the track controller's).
    void Initialize(int trackOffset);
    // The same on a given track; the node is clamped to the slide (0 ... node count - 2).
    void InitializeOnTrack(Track& track, int trackOffset);
    // Places the racer for one physics step; ignored once the finish line is reached.
    // Allocation-free. Works whether the component is enabled or not.
    void Move(MovementData movementData);

    // The point of the unit cross-section ellipse for a horizontal position (see SlideCrossSection).
    static Vector2 FindEllipseSegmentIntersections(float horizontal) {
        return SlideCrossSection::FindEllipseSegmentIntersections(horizontal);
    }
    // Plays each effect with its children when active, else stops their emission.
    static void SetParticleSystemsActive(std::span<const Ref<ParticleSystem>> particleSystems, bool active);
    // The racer was hit from behind: the particle effect and, with the glow setting, the flash.
    void ShowBackBumpEffect();

    // Raised once for each racer that passes the last node (the splash into the pool).
    static Event<Movement&>& FinishLineCrossed();

    Vector3 Forward() const { return forward; }
    Vector3 Up() const { return up; }
    Vector3 Right() const { return right; }
    Vector3 StartRight() const { return startRight; }
    Vector3 RotatedUp() const { return rotatedUp; }
    Vector3 PositionOnPath() const { return positionOnPath; }
    Vector3 WorldPosition() const { return worldPosition; }
    int CurrentNodeIndex() const { return currentNodeIndex; }
    float DistanceCovered() const { return distanceCovered; }
    float Horizontal() const { return horizontal; }
    float RawHorizontal() const { return rawHorizontal; }
    bool IsFinishTransitionDone() const { return isFinishTransitionDone; }
    bool IsFinishLineReached() const { return isFinishLineReached; }
    bool IsNearFinishLine() const { return isNearFinishLine; }
    float CurrentElevation() const { return currentElevation; }
    GameObject* Tube() const { return settings.tube.Get(); }
    // The racer's own placement (the racer object itself until Initialize cached it).
    Transform& CachedTransform() const;
    // Where node CurrentNodeIndex (and the one after) lies in world space; zero when there is none.
    Vector3 CurrentNodePosition() const;
    Vector3 NextNodePosition() const;

    // The landing spot the racer glides to after the finish.
    Vector3 EndAreaPosition() const { return endAreaPosition; }
    // The overlay alpha of the racer's character, set by the back-bump flash (and passed on to
    // the racer's Character).
    float OverlayAlpha() const { return overlayAlpha; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveToNextNode();
    void MoveToPreviousNode();
    void EnterSegment(int i);
    void PlaceOnSlide(const MovementData& data);
    void Finish(const MovementData& data);
    void TurnTube(float deltaTime);
    void GlideIntoPool(float deltaTime);
    void PlaceTrails(const Vector3& side);
    void SetOverlayAlpha(float alpha);
    void SetAnimation(float horizontalBlend, float verticalBlend, float speed);
    void StepBumpGlow(float deltaTime);
    Vector3 NodePosition(size_t i) const;
    Vector3 NodeNormal(size_t i) const;

    MovementSettings settings;

    Vector3 forward;
    Vector3 up;
    Vector3 right;
    Vector3 startRight;
    Vector3 rotatedUp;
    Vector3 positionOnPath;
    Vector3 worldPosition;
    int currentNodeIndex = 0;
    float distanceCovered = 0;
    float horizontal = 0;
    float rawHorizontal = 0;
    bool isFinishTransitionDone = false;
    bool isFinishLineReached = false;
    bool isNearFinishLine = false;
    float currentElevation = 0;

    Ref<Track> track;
    Ref<Transform> slideTransform;
    Ref<Transform> cachedTransform;
    std::shared_ptr<const std::vector<PathNode>> nodes;
    std::shared_ptr<const std::vector<float>> nodeDistances;
    float initialDistanceCovered = 0;
    float rotation = 0;  // cross-section angle, degrees; 0 on the centre line
    Vector3 startNodePosition;
    Vector3 targetNodePosition;
    Vector3 startForward;
    Vector3 targetForward;
    Vector3 startUp;
    Vector3 targetUp;
    Vector2 faceDirection{1, 0};
    Vector3 endAreaPosition;
    bool isJumping = false;
    float rotationOffset = 0;
    float finishReachedTime = 0;
    float torque = 0.5f;
    float verticalBlend = 0.5f;
    Ref<Animator> animator;
    Ref<IRacerOverlay> character;  // the racer's looks, on this object; flashes the overlay
    std::vector<Ref<TrailRenderer>> trailRenderers;
    bool isBackBumpGlowEffect = false;
    enum class BumpGlow { Off, Rising, Falling };
    BumpGlow glow = BumpGlow::Off;
    float glowAlpha = 0;     // the flash's next overlay opacity
    float overlayAlpha = 0;
};
