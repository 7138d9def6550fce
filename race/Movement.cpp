// race/Movement.cpp — path movement: node stepping, the cross-section, the finish and the
// per-frame presentation.
#include "race/Movement.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/GameController.h"
#include "race/IRacerOverlay.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"

namespace {

// Carries a racer along the slide's nodes and then into the finish pool. InitializeOnTrack takes
// the node data from the slide, and until it has succeeded Move does nothing. Move takes a
// distance along the path, finds the segment that holds it, and either places the racer on the
// cross-section or finishes the run. It also stores the heading, jump and blend values that Update
// later turns into the tube's rotation, the trails and the animation. After the finish Move is
// ignored and Update alone moves the racer.
constexpr float RadiansToDegrees = 57.29578f;
constexpr const char* HorizontalBlend = "HorizontalBlend";
constexpr const char* VerticalBlend = "VerticalBlend";
constexpr const char* Speed = "Speed";

}  // namespace

Event<Movement&>& Movement::FinishLineCrossed() {
    // One event for all racers, built on first use, so subscribers do not depend on the order in
    // which statics are initialized.
    static Event<Movement&> event;
    return event;
}

void Movement::Awake() {
    trailRenderers.clear();
    for (TrailRenderer* trail : GetGameObject().GetComponentsInChildren<TrailRenderer>(true)) trailRenderers.emplace_back(trail);
    animator = GetComponentInChildren<Animator>(true);
    character = GetComponent<IRacerOverlay>();
    if (animator) {
        animator->AddParameter(HorizontalBlend, AnimatorParameterType::Float, 0.5f);
        animator->AddParameter(VerticalBlend, AnimatorParameterType::Float, 0.5f);
        animator->AddParameter(Speed, AnimatorParameterType::Float, 0);
    }
}

void Movement::SetAnimation(float horizontalBlend, float verticalBlend, float speed) {
    if (!animator || !Application::IsPresenting()) return;  // the rider's pose is only seen
    animator->SetFloat(HorizontalBlend, horizontalBlend);
    animator->SetFloat(VerticalBlend, verticalBlend);
    animator->SetFloat(Speed, speed);
}

void Movement::Start() {
    GameController* game = GameController::Instance();
    isBackBumpGlowEffect = game && game->GameSettings().IsBackBumpGlow;
}

// Falls back to the component's own transform until InitializeOnTrack has stored the pointer.
Transform& Movement::CachedTransform() const { return cachedTransform ? *cachedTransform : GetTransform(); }

Vector3 Movement::NodePosition(size_t i) const {
    const Vector3 local = (*nodes)[i].Position();
    return slideTransform ? slideTransform->TransformPoint(local) : local;
}

Vector3 Movement::NodeNormal(size_t i) const {
    const Vector3 local = (*nodes)[i].Normal();
    return slideTransform ? slideTransform->TransformDirection(local) : local;
}

void Movement::Initialize(int trackOffset) {
    TrackController* controller = TrackController::Instance();
    if (::Track* current = controller ? controller->Track() : nullptr) InitializeOnTrack(*current, trackOffset);
}

void Movement::InitializeOnTrack(::Track& onTrack, int trackOffset) {
    const Slide* slide = onTrack.Slide();
    // Everything is checked before any field is written, so a failed call leaves the earlier track
    // and position as they were.
    if (!slide || !slide->Nodes() || !slide->NodeDistances() || slide->Nodes()->size() < 2 ||
        slide->NodeDistances()->size() != slide->Nodes()->size())
        return;
    track = &onTrack;
    nodes = slide->Nodes();
    nodeDistances = slide->NodeDistances();
    slideTransform = &slide->GetTransform();
    cachedTransform = &GetTransform();
    // Stops at the last node but one, because the heading below needs node i + 1: with 10 nodes an
    // offset of 20 becomes 8.
    const int offset = Mathf::Clamp(trackOffset, 0, static_cast<int>(nodes->size()) - 2);
    const auto i = static_cast<size_t>(offset);
    currentNodeIndex = offset;
    distanceCovered = initialDistanceCovered = (*nodeDistances)[i];

    const Vector3 p = NodePosition(i);
    const Vector3 f = NodePosition(i + 1) - p;
    const Vector3 u = NodeNormal(i);
    positionOnPath = p + u * SlideHeight;
    worldPosition = p;
    cachedTransform->SetPosition(p);
    if (GameObject* tube = Tube()) tube->GetTransform().SetRotation(Quaternion::LookRotation(f, u) * settings.tubeRotationOffset);

    isFinishTransitionDone = isFinishLineReached = isNearFinishLine = false;
    faceDirection = {1, 0};
    forward = f;
    up = u;
    right = Vector3::Zero();
    rotatedUp = u;
    if (animator) animator->SetFloat(HorizontalBlend, 0.5f);
    // Steps on to the following segment, so offset 0 starts with index 1, which is also the lowest
    // index Move steps back to.
    MoveToNextNode();
}

// Caches both ends of the segment from node i to i + 1, so node i + 1 must exist. The ends are
// raised by SlideHeight along their normals, and PlaceOnSlide blends between them.
void Movement::EnterSegment(int i) {
    const auto a = static_cast<size_t>(i);
    startUp = NodeNormal(a);
    targetUp = NodeNormal(a + 1);
    startNodePosition = NodePosition(a) + startUp * SlideHeight;
    targetNodePosition = NodePosition(a + 1) + targetUp * SlideHeight;
    // Starts from the present heading instead of the last segment's direction, so the racer turns
    // gradually over the segment and does not snap at the node.
    startForward = forward;
    targetForward = (targetNodePosition - startNodePosition).Normalized();
}

void Movement::MoveToNextNode() {
    ++currentNodeIndex;
    // The last node begins no segment, so the cached ends stay as they are. Move's loop gets here
    // only once the distance has passed that node, and then it goes on to Finish.
    if (currentNodeIndex >= static_cast<int>(nodes->size()) - 1) return;
    EnterSegment(currentNodeIndex);
    startRight = Vector3::Cross(targetUp, targetForward);
}

void Movement::MoveToPreviousNode() {
    --currentNodeIndex;
    EnterSegment(currentNodeIndex);
}

void Movement::Move(MovementData data) {
    if (isFinishLineReached || !nodes) return;
    const std::vector<float>& d = *nodeDistances;
    const int count = static_cast<int>(nodes->size());
    // A frame can cross several nodes, or go backwards after a loss of distance, hence the two
    // loops. With node distances 0, 10, 20, 30 and index 1, a distance of 25 steps on to index 2;
    // a following 15 steps back to 1.
    distanceCovered = data.distanceCovered;
    while (currentNodeIndex < count - 1 && distanceCovered > d[static_cast<size_t>(currentNodeIndex) + 1]) MoveToNextNode();
    while (currentNodeIndex >= 2 && distanceCovered < d[static_cast<size_t>(currentNodeIndex)]) MoveToPreviousNode();
    // Index count - 2 is the last segment. Move does not clear the flag again if the racer falls
    // back.
    if (currentNodeIndex >= count - 2) isNearFinishLine = true;

    if (distanceCovered < d[static_cast<size_t>(count) - 1]) PlaceOnSlide(data);
    else Finish(data);

    // The swap makes the later Atan2 measure from the input's y axis: (0, 1) gives heading 0 and
    // (1, 0) gives 90 degrees.
    faceDirection = {data.nextFaceDirection.y, data.nextFaceDirection.x};
    rotationOffset = data.offsetRotation;
    const bool airborne = !Mathf::Approximately(data.jumpYOffset, 0);
    // Acts only on take-off and landing, so the particle systems are not started or stopped again
    // every frame.
    if (airborne != isJumping) {
        SetParticleSystemsActive(settings.trailParticleSystems, !airborne);
        // Wakes lie on the water: the tube leaves none while it flies.
        for (const Ref<TrailRenderer>& trail : trailRenderers) {
            if (trail) trail->Emitting = !airborne;
        }
    }
    isJumping = airborne;
    torque = data.torque;
    verticalBlend = data.verticalBlend;
}

// Blends the cached segment ends by distance, then moves from that centre line out to the point of
// the cross-section that matches the horizontal value.
void Movement::PlaceOnSlide(const MovementData& data) {
    const std::vector<float>& d = *nodeDistances;
    rawHorizontal = data.rawHorizontal;
    // The cross-section is looked up just inside its edges, while the raw value still counts for
    // the lift: 1.3 is looked up at 0.95 and raises the racer by an extra 0.3.
    horizontal = Mathf::Clamp(rawHorizontal, -0.95f, 0.95f);
    const auto i = static_cast<size_t>(currentNodeIndex);
    const float t = Mathf::InverseLerp(d[i], d[i + 1], distanceCovered);
    // A blend of two unit vectors is shorter than one, so it is normalized again.
    forward = Vector3::Lerp(startForward, targetForward, t).Normalized();
    up = Vector3::Lerp(startUp, targetUp, t).Normalized();
    right = Vector3::Cross(up, forward);
    positionOnPath = Vector3::Lerp(startNodePosition, targetNodePosition, t);

    const Vector2 p = FindEllipseSegmentIntersections(horizontal);
    float lift = settings.yOffset;
    if (Mathf::Abs(rawHorizontal) > 1) lift += Mathf::Abs(rawHorizontal) - 1;
    // The 90 degrees make the bottom of the section angle 0: p = (0, -0.5) gives -90 + 90, so the
    // offset below points straight down.
    rotation = Mathf::Atan2(p.y, p.x) * RadiansToDegrees + 90;
    const Vector3 e = Quaternion::AngleAxis(rotation, forward) * -up * p.Magnitude();
    currentElevation = data.jumpYOffset;
    // At a node, p = (0, -0.5) scaled by twice SlideHeight cancels the height in positionOnPath,
    // leaving the racer on the node plus its lift and jump.
    worldPosition = positionOnPath + e * (SlideHeight * 2) + up * lift + up * currentElevation;
    CachedTransform().SetPosition(worldPosition);
}

// Values from -0.1 to 0.1 count as the centre, so 0.05 lands there and 0.3 on the right. The
// target and the flag are set before the event is raised: listeners see the finished state, and
// the flag keeps later Move calls from raising it again.
void Movement::Finish(const MovementData& data) {
    const EndAreaLocation side = data.horizontalDelta > 0.1f    ? EndAreaLocation::Right
                                 : data.horizontalDelta < -0.1f ? EndAreaLocation::Left
                                                                : EndAreaLocation::Center;
    endAreaPosition = track ? track->GetEndAreaNode(side) : Vector3::Zero();
    finishReachedTime = 0;
    isFinishLineReached = true;
    FinishLineCrossed().Raise(*this);
}

void Movement::SetParticleSystemsActive(std::span<const Ref<ParticleSystem>> particleSystems, bool active) {
    for (const Ref<ParticleSystem>& effect : particleSystems) {
        if (!effect) continue;
        // Stopping ends only the emission; particles already in the air live out their time.
        if (active) effect->Play(true);
        else effect->Stop(true, ParticleStopBehavior::StopEmitting);
    }
}

void Movement::Update() {
    const float dt = Time::DeltaTime();
    // The tube's heading, its up for the shadow and the trails only show the ride; nobody sees
    // a headless one.
    const bool isWatched = Application::IsPresenting();
    Vector3 side;
    if (isWatched) {
        const Quaternion q = Quaternion::AngleAxis(rotation, forward);
        rotatedUp = q * up;
        side = q * right;
        if (!(forward == Vector3::Zero()) && !isFinishLineReached) TurnTube(dt);
    }
    // Runs for a headless racer too, because the glide decides when the finish transition is done.
    if (isFinishLineReached) GlideIntoPool(dt);
    else SetAnimation(torque, verticalBlend, distanceCovered - initialDistanceCovered);
    if (isWatched) PlaceTrails(side);
    StepBumpGlow(dt);
}

void Movement::TurnTube(float deltaTime) {
    GameObject* tube = Tube();
    if (!tube) return;
    const float heading = Mathf::Atan2(faceDirection.y, faceDirection.x) * RadiansToDegrees;
    const Quaternion qa = Quaternion::AngleAxis(heading, rotatedUp);
    const Quaternion qb = Quaternion::AngleAxis(-rotationOffset, right);
    const Quaternion qc = qb * qa;
    const Quaternion qd = qa * qc;
    const Quaternion target = Quaternion::LookRotation(qd * forward, qc * rotatedUp) * settings.tubeRotationOffset;
    Transform& t = tube->GetTransform();
    // Covers a share of the remaining turn each frame: 0.02 s at a multiplier of 10 gives 0.2. The
    // cap at 1 keeps a long frame from asking for more than the whole turn.
    t.SetRotation(Quaternion::Slerp(t.Rotation(), target, Mathf::Min(deltaTime * settings.rotationSpeedMultiplier, 1.0f)));
}

void Movement::GlideIntoPool(float deltaTime) {
    Transform& racer = CachedTransform();
    const Vector3 at = racer.Position();
    const float s = (at - endAreaPosition).SqrMagnitude();
    // The speed is a tenth of the squared distance, so the glide slows as it nears: 10 units per
    // second at 10 units away, 0.4 at 2 units.
    racer.SetPosition(Vector3::MoveTowards(at, endAreaPosition, s / 10 * deltaTime));
    GameObject* tube = Tube();
    const Vector3 tubeAt = tube ? tube->GetTransform().Position() : racer.Position();
    // A squared distance, so about 5.5 units, measured from the tube when there is one.
    if ((tubeAt - endAreaPosition).SqrMagnitude() < 30) isFinishTransitionDone = true;
    if (tube && Application::IsPresenting()) {
        // A damped swing about the vertical as the tube settles in the water.
        const float yaw = Mathf::Exp(-finishReachedTime) * Mathf::Cos(finishReachedTime * 6.2831855f) * 200;
        const Quaternion target = Quaternion::AngleAxis(yaw, Vector3::Up()) * settings.tubeRotationOffset;
        Transform& t = tube->GetTransform();
        t.SetRotation(Quaternion::Slerp(t.Rotation(), target, deltaTime * 5));
    }
    finishReachedTime += deltaTime / 3;
    SetAnimation(0.5f, 0.5f, finishReachedTime);
}

void Movement::PlaceTrails(const Vector3& side) {
    const Vector3 at = CachedTransform().Position();
    float sign = 1;
    for (const Ref<TrailRenderer>& trail : trailRenderers) {
        if (trail) trail->GetTransform().SetPosition(at + side * sign + rotatedUp * 0.8f - forward * 1);
        // Trails alternate between the two sides. The sign flips even for a missing trail, so the
        // others keep theirs.
        sign = -sign;
    }
}

void Movement::ShowBackBumpEffect() {
    if (!settings.backBumpParticleSystem) return;
    if (settings.isBackBumpParticleEffect) settings.backBumpParticleSystem->Play(true);
    if (isBackBumpGlowEffect) {
        // The flash starts again from nothing, stepped each frame by Update.
        glow = BumpGlow::Rising;
        glowAlpha = 0;
    }
}

void Movement::SetOverlayAlpha(float alpha) {
    overlayAlpha = alpha;
    if (character) character->SetOverlayMaterialColor(alpha);
}

// One frame of the flash: up to its peak at its speed, then down to nothing. A step of the
// racer rather than a routine, so a bump mid-race takes nothing from the heap.
void Movement::StepBumpGlow(float deltaTime) {
    const float speed = settings.backBumpEffectSpeed, peak = settings.backBumpEffectAlphaMax;
    if (glow == BumpGlow::Rising) {
        SetOverlayAlpha(glowAlpha);
        // The alpha is shown before it is stepped. With peak 0.5, speed 2 and frames of 0.1 s,
        // successive frames end showing 0, 0.2, 0.4, 0.5, 0.3 and 0.
        glowAlpha = Mathf::Min(glowAlpha + deltaTime * speed, peak);
        if (glowAlpha >= peak) glow = BumpGlow::Falling;
    } else if (glow == BumpGlow::Falling) {
        SetOverlayAlpha(glowAlpha);
        glowAlpha = Mathf::Max(glowAlpha - deltaTime * speed, 0.0f);
        if (glowAlpha > 0) return;
        // Without this the overlay would keep the last alpha shown above, as no later frame
        // touches it.
        SetOverlayAlpha(0);
        glow = BumpGlow::Off;
    }
}

Vector3 Movement::CurrentNodePosition() const {
    // The last node starts no segment, so it gives zero, as does a racer without a track.
    if (!nodes || !slideTransform || currentNodeIndex < 0 || currentNodeIndex >= static_cast<int>(nodes->size()) - 1) {
        return Vector3::Zero();
    }
    return NodePosition(static_cast<size_t>(currentNodeIndex));
}

Vector3 Movement::NextNodePosition() const {
    // The bound is one lower than for the current node: with 10 nodes, index 7 still gives node 8,
    // and index 8 gives zero.
    if (!nodes || !slideTransform || currentNodeIndex < 0 || currentNodeIndex >= static_cast<int>(nodes->size()) - 2) {
        return Vector3::Zero();
    }
    return NodePosition(static_cast<size_t>(currentNodeIndex) + 1);
}
