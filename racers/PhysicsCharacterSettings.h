// racers/PhysicsCharacterSettings.h — the racer body template's tuning (settings/physics_character.json):
// target speed, the iron tube, the push back over the edges, the four authored curves, the
// layers, and the shape of the body on the plane. Speeds are plane units per second.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct PhysicsCharacterSettings {
    float maxSpeed = 60;                  // base target forward speed
    // The solver's reach at the game's 60 steps a second.
    static constexpr float SolverSpeed = Physics2D::MaxStepDistance * 60;
    // Forward speed a body never exceeds, boosts and upgrades included, so that the solver never
    // cuts a body short without a word; well above what the highest upgrades and boosts reach.
    float speedLimit = 220;
    float ironTubeMass = 10;              // body mass on the iron tube (1 otherwise)
    float ironTubeSpeedResetTime = 10;    // seconds a racer hit by an iron tube takes to regain speed
    float overEdgeResetSpeed = 5;         // strength of the push back into the band
    AnimationCurve rampJumoCurve;         // jump height over jump progress 0 ... 1
    AnimationCurve rampSpeedBoostCurve;   // water-ramp boost over boost progress 0 ... 1
    AnimationCurve speedBoostCurve;       // speed-booster boost over boost progress 0 ... 1
    AnimationCurve ironTubeHitCurve;      // speed factor over recovery progress; 1 from progress 1 on
    int normalLayer = 11;
    int jumpLayer = 12;
    int ironTubeSpeedIncreaseLevel = 25;  // total track level from which the iron tube gets faster
    float ironTubeSpeedIncreaseAmount = 0.02f;

    // The body template: a circle on the plane.
    float bodyRadius = 0.8f;
    float bodyAngularDrag = 6;
    PhysicsMaterial2D bodyMaterial;

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<PhysicsCharacterSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/physics_character from the content folder; nothing after logging one line.
    static std::optional<PhysicsCharacterSettings> Load();
};
