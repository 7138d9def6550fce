// racers/PhysicsCharacterSettings.cpp — reading the racer body's tuning.
#include "racers/PhysicsCharacterSettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace {

constexpr const char* ResourceName = "settings/physics_character";

void Curve(FieldReader& f, std::string_view key, AnimationCurve& out) {
    const nlohmann::json* value = f.Get(key, Required);
    if (!value) return;
    std::string problem;
    std::optional<AnimationCurve> curve = AnimationCurve::FromJson(*value, &problem);
    if (!curve) return f.Fail(key, problem);
    out = std::move(*curve);
}

}  // namespace

std::optional<PhysicsCharacterSettings> PhysicsCharacterSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"maxSpeed", "speedLimit", "ironTubeMass", "ironTubeSpeedResetTime", "overEdgeResetSpeed", "rampJumoCurve",
                 "rampSpeedBoostCurve", "speedBoostCurve", "ironTubeHitCurve", "normalLayer", "jumpLayer",
                 "ironTubeSpeedIncreaseLevel", "ironTubeSpeedIncreaseAmount", "body"});
    PhysicsCharacterSettings s;
    f.Float("maxSpeed", s.maxSpeed);
    f.Float("speedLimit", s.speedLimit);
    f.Float("ironTubeMass", s.ironTubeMass);
    f.Float("ironTubeSpeedResetTime", s.ironTubeSpeedResetTime);
    f.Float("overEdgeResetSpeed", s.overEdgeResetSpeed);
    Curve(f, "rampJumoCurve", s.rampJumoCurve);
    Curve(f, "rampSpeedBoostCurve", s.rampSpeedBoostCurve);
    Curve(f, "speedBoostCurve", s.speedBoostCurve);
    Curve(f, "ironTubeHitCurve", s.ironTubeHitCurve);
    f.Int("normalLayer", s.normalLayer);
    f.Int("jumpLayer", s.jumpLayer);
    f.Int("ironTubeSpeedIncreaseLevel", s.ironTubeSpeedIncreaseLevel);
    f.Float("ironTubeSpeedIncreaseAmount", s.ironTubeSpeedIncreaseAmount);
    const nlohmann::json* body = f.Get("body", Required);
    if (!f.Ok()) return std::nullopt;

    FieldReader b(*body, f.Where() + ": body", error);
    b.OnlyKnown({"radius", "angularDrag", "friction", "bounciness"});
    b.Float("radius", s.bodyRadius);
    b.Float("angularDrag", s.bodyAngularDrag);
    b.Float("friction", s.bodyMaterial.Friction);
    b.Float("bounciness", s.bodyMaterial.Bounciness);
    if (!b.Ok()) return std::nullopt;

    if (!(s.maxSpeed > 0) || !(s.speedLimit >= s.maxSpeed) || s.speedLimit >= SolverSpeed)
        f.Fail("speedLimit", fmt::format("must lie between maxSpeed and the solver's {} units per second", SolverSpeed));
    else if (!(s.ironTubeMass > 0)) f.Fail("ironTubeMass", "must be above 0");
    else if (!(s.ironTubeSpeedResetTime > 0)) f.Fail("ironTubeSpeedResetTime", "must be above 0");
    else if (s.normalLayer < 0 || s.normalLayer > 31 || s.jumpLayer < 0 || s.jumpLayer > 31)
        f.Fail(s.normalLayer < 0 || s.normalLayer > 31 ? "normalLayer" : "jumpLayer", "must be a layer from 0 to 31");
    else if (s.ironTubeHitCurve.Keys().back().time > 1 || !Mathf::Approximately(s.ironTubeHitCurve.Evaluate(1), 1))
        // Every racer starts at full recovery and its progress keeps growing from there.
        f.Fail("ironTubeHitCurve", "must be 1 from progress 1 on");
    else if (!(s.bodyRadius > 0)) b.Fail("radius", "must be above 0");
    if (!f.Ok() || !b.Ok()) return std::nullopt;
    return s;
}

std::optional<PhysicsCharacterSettings> PhysicsCharacterSettings::Load() { return LoadRecord<PhysicsCharacterSettings>(ResourceName); }
