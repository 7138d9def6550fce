// race/SlideElement.cpp — placing boosters and ramps on the slide.
#include "race/SlideElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/slidekit/SlideCrossSection.h"

// Stands a booster or ramp on the curved slide wall from two values, a node index and a horizontal
// position. The kind sets the random range, the lift and the model's turn. Configure or Awake
// records the authored node, randomizing picks new values around it, and
// ValidatePositionAndRotation turns them into a world placement. That last step needs a track
// whose slide has at least two nodes; otherwise the transform stays as it was.
SlideElement::SlideElement(SlideElementKind elementKind) { SetKind(elementKind); }

void SlideElement::SetKind(SlideElementKind elementKind) {
    kind = elementKind;
    const bool isRamp = kind == SlideElementKind::WaterRamp;
    horizontalPositionMin = isRamp ? -0.9f : -0.7f;
    horizontalPositionMax = isRamp ? 0.9f : 0.7f;
}

void SlideElement::Configure(SlideElementKind elementKind, int nodeIndex, float horizontal) {
    SetKind(elementKind);
    pathIndex = nodeIndex;
    horizontalPosition = horizontal;
    originalPathIndex = nodeIndex;
    // Keeps a later Awake from recording the node again, by when it may have been randomized.
    isOriginalPathIndexStored = true;
}

void SlideElement::Awake() {
    if (isOriginalPathIndexStored) return;
    originalPathIndex = pathIndex;
    isOriginalPathIndexStored = true;
}

void SlideElement::SetRandomPositionAndHorizontal(bool overrideHorizontalOnly) {
    horizontalPosition = Random::Range(horizontalPositionMin, horizontalPositionMax);
    // Counted from the authored node, not the current one, so repeated randomizing doesn't drift
    // along the slide. Only the lower end is limited here; the upper end is clamped during
    // placement.
    if (!overrideHorizontalOnly)
        pathIndex = Mathf::Max(originalPathIndex + Random::Range(-pathIndexVariation, pathIndexVariation), 0);
    ValidatePositionAndRotation();
}

float SlideElement::PlacementLift() const { return kind == SlideElementKind::WaterRamp ? 2.3f : 2.9f; }

Quaternion SlideElement::PlacementTurn() const {
    return kind == SlideElementKind::WaterRamp ? Quaternion::Euler(270, 270, 180) : Quaternion::Euler(20, 180, 0);
}

void SlideElement::ValidatePositionAndRotation() {
    // The track this element belongs to, else the first in the loaded scenes.
    const Track* track = GetComponentInParent<Track>();
    if (!track) track = Object::FindFirstObjectByType<Track>();
    const Slide* slide = track ? track->Slide() : nullptr;
    if (!slide || !slide->Nodes() || slide->Nodes()->size() < 2) return;
    const std::vector<PathNode>& nodes = *slide->Nodes();
    // The direction below needs the node after this one, so the last usable index is size minus 2:
    // with 100 nodes, 98.
    pathIndex = Mathf::Clamp(pathIndex, 0, static_cast<int>(nodes.size()) - 2);
    const Transform& space = slide->GetTransform();
    const Vector3 p = space.TransformPoint(nodes[static_cast<size_t>(pathIndex)].Position());
    const Vector3 forward = (space.TransformPoint(nodes[static_cast<size_t>(pathIndex) + 1].Position()) - p).Normalized();
    const Vector3 up = space.TransformDirection(nodes[static_cast<size_t>(pathIndex)].Normal());
    const Vector2 section = Movement::FindEllipseSegmentIntersections(horizontalPosition);
    // Converts radians to degrees and shifts the zero: a section point straight down is at -90,
    // which becomes 0, so no turn on the centre line.
    const float angle = Mathf::Atan2(section.y, section.x) * 57.29578f + 90;
    const Quaternion turn = Quaternion::AngleAxis(angle, forward);
    // Points from the section's centre to the wall. At angle 0 with a magnitude of 0.5, the next
    // line goes up by SlideHeight and down by the same amount, leaving the node's point plus the
    // lift.
    const Vector3 across = turn * -up * section.Magnitude();
    const Vector3 position = p + up * Movement::SlideHeight + across * (Movement::SlideHeight * 2) + up * PlacementLift();
    surfaceRotation = Quaternion::LookRotation(forward, turn * up);
    GetTransform().SetPositionAndRotation(position, surfaceRotation * PlacementTurn());
    // A racer's contact point lies RacerYOffset above the same spot, where this stands PlacementLift().
    surfacePosition = position + up * (SlideCrossSection::RacerYOffset - PlacementLift());
    // Gets the bare surface rotation, without the kind's own PlacementTurn that the element itself
    // carries.
    if (surfaceLook) surfaceLook->SetPositionAndRotation(surfacePosition, surfaceRotation);
}
