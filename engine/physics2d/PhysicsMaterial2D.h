// engine/physics2d/PhysicsMaterial2D.h — surface response of a collider: how much it grips
// and how much it bounces. Two touching colliders use the geometric mean of their frictions
// and the larger bounciness.
#pragma once

struct PhysicsMaterial2D {
    float Friction = 0.4f;   // 0 (ice) and up
    float Bounciness = 0.0f; // 0 (no bounce) to 1 (keeps all its speed)
};
