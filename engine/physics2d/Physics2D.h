// engine/physics2d/Physics2D.h — the 2D rigid-body plane: gravity, solver iterations, the
// layer collision matrix (shared with the 3D trigger volumes) and the once-per-fixed-step
// simulation. Built on Box2D; no Box2D type is visible here.
#pragma once

#include "engine/math/Vector2.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

class Physics2D {
public:
    static constexpr int LayerCount = 32;
    // The farthest the solver moves a body in one step, in plane units; a faster body is slowed
    // to it without a word (240 units per second at 60 steps a second).
    static constexpr float MaxStepDistance = 4;

    // Reads the project settings: "gravity" (magnitude >= 0, pulling toward -y),
    // "velocityIterations" and "positionIterations" (>= 1), "layers" (an object from layer
    // number "0".."31" to a unique name) and "collisionMatrix" (for every named layer, the
    // names of the layers it collides with; the lists must agree both ways). Layers without
    // a name collide with nothing. Other fields are left to their readers. Returns nothing
    // on success, else one line naming the field; on error no setting changes.
    static std::optional<std::string> Configure(const nlohmann::json& settings);
    // Configure from the content resource "physics" (content/physics.json). Logs one error
    // line naming the file and the field and returns false when it is missing or malformed.
    static bool LoadSettings();
    // A fresh, empty world with the settings of a fresh start: gravity 9.81 down, 8 and 3
    // iterations, no layer names, every layer colliding with every other. The engine does this
    // when it shuts down, once every object is gone; with bodies left, nothing changes.
    static void Reset();

    // World units per second squared. Defaults to (0, -9.81).
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
    static int VelocityIterations();
    static void SetVelocityIterations(int iterations);
    static int PositionIterations();
    static void SetPositionIterations(int iterations);

    // Before Configure every layer collides with every layer. Changing the matrix re-checks
    // existing contacts on the next step (ending or starting them, with their notifications).
    // Layers outside 0..31 are refused with an error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The name given by Configure, or empty; the number of a name, or -1.
    static std::string_view LayerToName(int layer);
    static int NameToLayer(std::string_view name);

    // Adds the step to the loop's physics phase (once; a body does it on its own when it
    // enters the world). Engine::Shutdown removes it; the next body installs it again.
    static void Install();

    // One step of `seconds`: transforms moved by game code teleport their bodies and layer
    // changes refilter contacts, Box2D steps, transforms take their bodies' placement, then
    // contact and trigger notifications are delivered. The loop calls it once per fixed step
    // with Time::FixedDeltaTime(); benchmarks and tools may call it directly. Not from a
    // physics notification.
    static void Simulate(float seconds);
};
