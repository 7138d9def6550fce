// scenes/look/ParticleRecipe.h — one particle system as authored in content/effects.json: where it sits
// in its effect, its shape, emission, colours and sizes over life, and the look of its
// particles (a texture by name, alpha or additive blending). Checked when read; applied to a
// fresh ParticleSystem when an effect is built.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MinMaxRange.h"
#include "engine/render/ParticleSystem.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameObject;

struct ParticleRecipe {
    std::string Name;
    Vector3 Position;
    Vector3 Rotation;  // Euler angles, degrees; particles leave along the turned +z
    std::string Texture = "softDisc";
    BlendMode Blend = BlendMode::Alpha;

    float Duration = 1;
    bool Looping = false;
    MinMaxRange StartDelay = 0;
    MinMaxRange StartLifetime = 1;
    MinMaxRange StartSpeed = 1;
    MinMaxRange StartSize = 0.5f;
    MinMaxRange StartRotation = 0;
    Color StartColorA = Color::White();
    Color StartColorB = Color::White();
    float GravityModifier = 0;
    float Drag = 0;
    ParticleSpace SimulationSpace = ParticleSpace::World;
    int MaxParticles = 100;
    float RateOverTime = 0;
    float RateOverDistance = 0;
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Cone;
    float Radius = 0.5f;
    float Angle = 25;
    Vector3 BoxSize = Vector3::One();
    Gradient ColorOverLifetime;
    AnimationCurve SizeOverLifetime;
    float RotationOverLifetime = 0;

    // Nothing, and one line naming the field in `error`, on faulty input; `where` names the
    // recipe in that line.
    static std::optional<ParticleRecipe> FromJson(const nlohmann::json& json, const std::string& where, std::string& error);

    // A child object of `parent` named after the recipe, placed and carrying the system; it
    // does not play by itself.
    ParticleSystem& AddTo(GameObject& parent) const;
    // The material its particles are drawn with (one per texture and blending, shared).
    std::shared_ptr<Material> GetMaterial() const;
};
