// racers/PhysicsCharacterSettings.cpp — reading the racer body's tuning.
#include "racers/PhysicsCharacterSettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace {

// Turns the JSON record of a racer body's tuning into a checked settings value, or into nothing
// plus an error text. Single fields are read and range-checked first, then the nested body block,
// and finally the rules that tie several values together. Load runs the same path on the named
// resource.
constexpr const char* ResourceName = "settings/physics_character";

// On a missing or malformed curve the failure is recorded in the reader and the output is left
// untouched; the caller finds out through Ok.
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
    // A new setting has to be added to this list as well as read below.
    f.OnlyKnown({"maxSpeed", "speedLimit", "ironTubeMass", "ironTubeSpeedResetTime", "overEdgeResetSpeed", "rampJumoCurve",
                 "rampSpeedBoostCurve", "speedBoostCurve", "ironTubeHitCurve", "normalLayer", "jumpLayer",
                 "ironTubeSpeedIncreaseLevel", "ironTubeSpeedIncreaseAmount", "body"});
    PhysicsCharacterSettings s;
    // Speeds in plane units per second (the solver moves a body at most SolverSpeed a second),
    // masses in the plane's units, times in seconds.
    f.Float("maxSpeed", s.maxSpeed, Required.In(0.001, SolverSpeed));
    f.Float("speedLimit", s.speedLimit, Required.In(0.001, SolverSpeed));
    f.Float("ironTubeMass", s.ironTubeMass, Required.In(0.001, 10000));
    f.Float("ironTubeSpeedResetTime", s.ironTubeSpeedResetTime, Required.In(0.001, 3600));
    f.Float("overEdgeResetSpeed", s.overEdgeResetSpeed, Required.In(0, SolverSpeed));
    Curve(f, "rampJumoCurve", s.rampJumoCurve);
    Curve(f, "rampSpeedBoostCurve", s.rampSpeedBoostCurve);
    Curve(f, "speedBoostCurve", s.speedBoostCurve);
    Curve(f, "ironTubeHitCurve", s.ironTubeHitCurve);
    // Layers are numbered 0 to 31.
    f.Int("normalLayer", s.normalLayer, Required.In(0, 31));
    f.Int("jumpLayer", s.jumpLayer, Required.In(0, 31));
    f.Int("ironTubeSpeedIncreaseLevel", s.ironTubeSpeedIncreaseLevel, Required.In(1, 100000));
    f.Float("ironTubeSpeedIncreaseAmount", s.ironTubeSpeedIncreaseAmount, Required.In(0, 10));
    const nlohmann::json* body = f.Get("body", Required);
    // Checking here guarantees that body was found before it is dereferenced on the next line.
    if (!f.Ok()) return std::nullopt;

    // The nested reader carries the path of the block and writes to the same error text.
    FieldReader b(*body, f.PathOf("body"), error);
    b.OnlyKnown({"radius", "angularDrag", "friction", "bounciness"});
    b.Float("radius", s.bodyRadius, Required.In(0.01, 10));
    b.Float("angularDrag", s.bodyAngularDrag, Required.In(0, 1000));
    b.Float("friction", s.bodyMaterial.Friction, Required.In(0, 10));
    b.Float("bounciness", s.bodyMaterial.Bounciness, Required.In(0, 1));
    if (!b.Ok()) return std::nullopt;

    // These checks need several fields at once, so they wait until each is valid alone. The hit
    // curve must end by progress 1 because progress is not capped: with a reset time of 10 s, 15 s
    // after a hit it is 1.5, and the racer must still be at full speed.
    if (!(s.speedLimit >= s.maxSpeed) || s.speedLimit >= SolverSpeed)
        f.Fail("speedLimit", fmt::format("must lie between maxSpeed and the solver's {} units per second", SolverSpeed));
    else if (s.ironTubeHitCurve.Keys().back().time > 1 || !Mathf::Approximately(s.ironTubeHitCurve.Evaluate(1), 1))
        // Every racer starts at full recovery and its progress keeps growing from there.
        f.Fail("ironTubeHitCurve", "must be 1 from progress 1 on");
    if (!f.Ok() || !b.Ok()) return std::nullopt;
    return s;
}

std::optional<PhysicsCharacterSettings> PhysicsCharacterSettings::Load() { return LoadRecord<PhysicsCharacterSettings>(ResourceName); }
