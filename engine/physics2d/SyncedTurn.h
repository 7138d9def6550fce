// engine/physics2d/SyncedTurn.h — the turn on the plane a body or static collider was last synced
// at, kept as its transform's rotation. Every step compares every one of them with its transform;
// the angle (an arc tangent) is worked out only when the rotation's bits changed, and a body that
// wrote its own rotation after the step has its angle worked out only if something asks for it.
#pragma once

#include "engine/math/Quaternion.h"

#include <optional>

class SyncedTurn {
public:
    // Synced at this rotation, of this angle (radians).
    void Set(const Quaternion& rotation, float angle);
    // Synced at this rotation; its angle is worked out when first asked for.
    void Set(const Quaternion& rotation);

    // The synced angle, radians.
    float Angle();

    // Takes `rotation` as the synced one: its angle when it turns the plane otherwise than the
    // rotation before, nothing when the turn is the same (bit for bit).
    std::optional<float> Take(const Quaternion& rotation);

private:
    Quaternion rotation;
    float angle = 0;
    bool isAngleKnown = true;
};
