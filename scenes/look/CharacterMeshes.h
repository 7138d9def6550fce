// scenes/look/CharacterMeshes.h — the shared meshes a racer is built from: the tube, the rider's body
// parts, the chest gear, the eight headgear shapes, the crown and the marker, with the pivots
// the look builder places them at. Made once per run at first use; every racer shares them.
//
// Sizes are world units at character scale 1, in the tube's upright frame: y along the slide's
// normal, z ahead, the origin on the water under the tube's centre.
#pragma once

#include "engine/math/Vector3.h"
#include "scenes/look/HeadgearShape.h"

#include <memory>

class Mesh;

class CharacterMeshes {
public:
    static constexpr float TubeMajorRadius = 0.5f;
    static constexpr float TubeMinorRadius = 0.24f;
    // The seat in the tube: the rider leans about it. The rider's parts are modelled at their
    // own size and drawn a little larger, chunky against the tube.
    static constexpr Vector3 SeatPivot{0, 0.3f, -0.06f};
    static constexpr float RiderScale = 1.2f;
    // The waist, relative to the seat: the upper body crouches about it.
    static constexpr Vector3 SpinePivot{0, 0.08f, -0.02f};
    // Relative to the waist: the shoulders (x mirrored for the left arm) and the head's centre.
    static constexpr Vector3 RightShoulder{0.2f, 0.42f, 0};
    static constexpr Vector3 HeadCentre{0, 0.62f, 0.01f};
    static constexpr float HeadRadius = 0.21f;
    // Above the head, in the upright frame.
    static constexpr Vector3 CrownPosition{0, 1.6f, 0};
    static constexpr Vector3 MarkerPosition{0, 2.0f, 0};

    // The ring; u runs around it, so striped textures wrap it in bands.
    static const std::shared_ptr<Mesh>& Tube();
    // Hips and legs, relative to the seat: sub-mesh 0 the shorts, 1 the skin.
    static const std::shared_ptr<Mesh>& LowerBody();
    // Torso and head with ears and nose, relative to the waist.
    static const std::shared_ptr<Mesh>& UpperBody();
    // An arm hanging from its shoulder (the pivot) out over the tube.
    static const std::shared_ptr<Mesh>& Arm(bool right);
    // Relative to the waist: sub-mesh 0 the eye whites, 1 the pupils, 2 the mouth.
    static const std::shared_ptr<Mesh>& Face();
    // A sleeveless top over the torso, relative to the waist.
    static const std::shared_ptr<Mesh>& Chestgear();
    // Relative to the head's centre, one sub-mesh per material slot of the shape.
    static const std::shared_ptr<Mesh>& Headgear(HeadgearShape shape);
    // Sub-mesh 0 the gold, 1 the gems.
    static const std::shared_ptr<Mesh>& Crown();
    // A point hovering over the player's head, tip down.
    static const std::shared_ptr<Mesh>& Marker();
};
