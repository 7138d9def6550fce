// scenes/look/ParticleRecipe.cpp — reading a particle recipe and building its system.
#include "scenes/look/ParticleRecipe.h"

#include "engine/core/GameObject.h"
#include "scenes/look/LookFields.h"
#include "scenes/look/LookTextures.h"

#include <fmt/format.h>

#include <map>

namespace {

// The most particles one system keeps alive, or emits in one burst or second.
constexpr double MostParticles = 10000;

// Matches the name exactly, including case, against a table built on the first call. An unknown
// name gives nothing, which leaves the caller to report it against the right field.
std::optional<ParticleShape> ShapeNamed(const std::string& name) {
    static const std::map<std::string, ParticleShape> shapes{
        {"point", ParticleShape::Point}, {"sphere", ParticleShape::Sphere}, {"hemisphere", ParticleShape::Hemisphere},
        {"cone", ParticleShape::Cone},   {"box", ParticleShape::Box},       {"circle", ParticleShape::Circle}};
    const auto found = shapes.find(name);
    return found != shapes.end() ? std::optional(found->second) : std::nullopt;
}

// Reads the nested object through a reader of its own, whose location is the recipe's with
// ".shape" added and which is given the same error string. Without a "shape" field the recipe
// keeps its defaults: a cone of radius 0.5 and angle 25.
void ReadShape(FieldReader& f, std::string& error, ParticleRecipe& r) {
    const nlohmann::json* shape = f.Get("shape", Optional);
    if (!shape) return;
    FieldReader s(*shape, f.Where() + ".shape", error);
    s.OnlyKnown({"type", "radius", "angle", "box"});
    std::string type = "cone";
    s.String("type", type);
    s.Float("radius", r.Radius, Optional.In(0, 1000));
    s.Float("angle", r.Angle, Optional.In(0, 180));
    s.Vec3("box", r.BoxSize, Optional.In(0, 1000));
    // The type is looked up only after the other fields have passed, so an earlier fault is not
    // followed by a second one about the name.
    if (!s.Ok()) return;
    if (const auto named = ShapeNamed(type)) r.Shape = *named;
    else s.Fail("type", "is not point, sphere, hemisphere, cone, box or circle");
}

// Gives each burst its own reader, so a fault names the entry by its index from 0: the third is
// "bursts[2]" after the recipe's location. The loop goes on only while the outer reader has no
// fault.
void ReadBursts(FieldReader& f, std::string& error, ParticleRecipe& r) {
    const nlohmann::json* bursts = f.Array("bursts", Optional.AtMost(16));
    if (!bursts) return;
    for (size_t i = 0; i < bursts->size() && f.Ok(); ++i) {
        FieldReader b((*bursts)[i], fmt::format("{}.bursts[{}]", f.Where(), i), error);
        b.OnlyKnown({"time", "count", "cycles", "interval"});
        ParticleBurst burst;
        MinMaxRange count(10);
        b.Float("time", burst.Time, Optional.In(0, 60));
        LookFields::ReadRange(b, "count", count, Required.In(0, MostParticles));
        b.Int("cycles", burst.Cycles, Optional.In(0, 1000));
        b.Float("interval", burst.Interval, Optional.In(0, 60));
        // The cast drops the fraction, so a range of 2.5 to 7.9 becomes 2 to 7. The upper limit of
        // 10000 on the field keeps both values well within an int.
        burst.MinCount = static_cast<int>(count.Min);
        burst.MaxCount = static_cast<int>(count.Max);
        if (b.Ok()) r.Bursts.push_back(burst);
    }
}

// {"colors": [[t, "#RRGGBB"], ...], "alphas": [[t, a], ...]}
void ReadGradient(FieldReader& f, ParticleRecipe& r) {
    // Without the field the recipe keeps its default gradient.
    const nlohmann::json* g = f.Get("colorOverLifetime", Optional);
    if (!g) return;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    const auto bad = [&] { f.Fail("colorOverLifetime", "is not {\"colors\": [[time, \"#RRGGBB\"], ...], \"alphas\": [[time, alpha], ...]}"); };
    if (!g->is_object()) return bad();
    // A gradient holds at most eight keys of each kind, at times and alphas from 0 to 1.
    const auto unit = [](const nlohmann::json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1; };
    for (const auto& [key, list] : g->items()) {
        // The object is walked by hand, so unknown keys have to be turned away here. Eight entries
        // in a list pass and nine fail.
        if ((key != "colors" && key != "alphas") || !list.is_array() || list.size() > 8) return bad();
        for (const nlohmann::json& k : list) {
            // The order of the tests matters: the entry must be known to be a pair before its
            // elements are indexed.
            if (!k.is_array() || k.size() != 2 || !unit(k[0])) return bad();
            if (key == "colors") {
                Color c;
                if (!LookFields::ColorOf(k[1], c)) return bad();
                // Content writes the time first, but the key takes it last: [0.5, "#FF0000"]
                // becomes red at 0.5. The alpha keys below are swapped in the same way.
                colors.push_back({c, k[0].get<float>()});
            } else {
                if (!unit(k[1])) return bad();
                alphas.push_back({k[1].get<float>(), k[0].get<float>()});
            }
        }
    }
    // A list left out or empty gets a single key at time 0, white or fully opaque. A recipe with
    // only "alphas" can thus fade its particles without tinting them.
    if (colors.empty()) colors = {{Color::White(), 0}};
    if (alphas.empty()) alphas = {{1, 0}};
    r.ColorOverLifetime = Gradient(std::move(colors), std::move(alphas));
}

void ReadLook(FieldReader& f, ParticleRecipe& r) {
    f.String("texture", r.Texture, Optional);
    // The texture is fetched here only to prove that the name is known; GetMaterial fetches it
    // again by the same name when it builds the material.
    if (f.Ok() && !LookTextures::Particle(r.Texture)) f.Fail("texture", "is not softDisc, droplet, ring, spark, square, ribbon, triangle, foam or streak");
    std::string blend = "alpha";
    f.String("blend", blend, Optional);
    // Only "additive" changes the recipe, because alpha is already its default; "space" below
    // works the same way with world.
    if (blend == "additive") r.Blend = BlendMode::Additive;
    else if (blend != "alpha") f.Fail("blend", "is neither alpha nor additive");
    std::string space = "world";
    f.String("space", space, Optional);
    if (space == "local") r.SimulationSpace = ParticleSpace::Local;
    else if (space != "world") f.Fail("space", "is neither world nor local");
    // One colour, or two that each particle's colour is drawn between.
    std::vector<Color> colors{Color::White()};
    LookFields::ReadColors(f, "colors", colors, Optional.AtMost(2));
    if (f.Ok() && colors.size() > 2) f.Fail("colors", "holds more than two colours");
    // With one colour, front and back are the same entry, so both ends match and the particles do
    // not vary. With two, they are the first and the second.
    r.StartColorA = colors.front();
    r.StartColorB = colors.back();
}

}  // namespace

// Starts from a recipe holding the struct's defaults and overwrites them field by field, so an
// optional field left out keeps its default. The helpers work on the same recipe and reader, and
// the check that spans several fields waits until all of them are read. The recipe is handed back
// only if the reader ends without a fault.
std::optional<ParticleRecipe> ParticleRecipe::FromJson(const nlohmann::json& json, const std::string& where, std::string& error) {
    ParticleRecipe r;
    FieldReader f(json, where, error);
    f.OnlyKnown({"name", "position", "rotation", "texture", "blend", "duration", "looping", "delay", "lifetime", "speed",
                 "size", "spin", "colors", "gravity", "drag", "space", "maxParticles", "rate", "ratePerUnit", "bursts",
                 "shape", "colorOverLifetime", "sizeOverLifetime", "spinOverLifetime"});
    f.String("name", r.Name);
    // Positions and sizes in world units, angles in degrees, times in seconds; particles live
    // in a fixed pool of at most MostParticles.
    f.Vec3("position", r.Position, Optional.In(-1000, 1000));
    f.Vec3("rotation", r.Rotation, Optional.In(-360, 360));
    f.Float("duration", r.Duration, Optional.In(0.001, 600));
    f.Bool("looping", r.Looping, Optional);
    LookFields::ReadRange(f, "delay", r.StartDelay, Optional.In(0, 600));
    LookFields::ReadRange(f, "lifetime", r.StartLifetime, Required.In(0, 600));
    LookFields::ReadRange(f, "speed", r.StartSpeed, Optional.In(-1000, 1000));
    LookFields::ReadRange(f, "size", r.StartSize, Required.In(0, 1000));
    LookFields::ReadRange(f, "spin", r.StartRotation, Optional.In(-3600, 3600));
    f.Float("gravity", r.GravityModifier, Optional.In(-100, 100));
    f.Float("drag", r.Drag, Optional.In(0, 100));
    f.Int("maxParticles", r.MaxParticles, Optional.In(1, MostParticles));
    f.Float("rate", r.RateOverTime, Optional.In(0, MostParticles));
    f.Float("ratePerUnit", r.RateOverDistance, Optional.In(0, MostParticles));
    f.Float("spinOverLifetime", r.RotationOverLifetime, Optional.In(-3600, 3600));
    ReadLook(f, r);
    ReadShape(f, error, r);
    ReadBursts(f, error, r);
    ReadGradient(f, r);
    if (const nlohmann::json* curve = f.Get("sizeOverLifetime", Optional)) {
        std::string problem;
        // The curve has its own parser, which knows nothing of the recipe; its message is passed
        // on through the reader so that it is tied to the field.
        std::optional<AnimationCurve> size = AnimationCurve::FromJson(*curve, &problem);
        if (size) r.SizeOverLifetime = *size;
        else f.Fail("sizeOverLifetime", problem);
    }
    // Both rates default to 0 and the burst list to empty, so a recipe has to set at least one of
    // the three. The fault belongs to no single field, hence the empty key.
    if (f.Ok() && r.RateOverTime <= 0 && r.RateOverDistance <= 0 && r.Bursts.empty()) f.Fail({}, "emits nothing (no rate and no bursts)");
    if (f.Ok() && r.MaxParticles < 1) f.Fail("maxParticles", "is below 1");
    if (!f.Ok()) return std::nullopt;
    return r;
}

// Builds a material the first time a pair of texture and blending is asked for and keeps it in a
// static map until the program ends. Recipes with the same pair receive the same object, so
// changing it through one changes the look of the others.
std::shared_ptr<Material> ParticleRecipe::GetMaterial() const {
    static std::map<std::pair<std::string, BlendMode>, std::shared_ptr<Material>> made;
    // Indexing adds a null entry for a new pair, and since `m` refers to that entry, the
    // assignment below fills the cache.
    std::shared_ptr<Material>& m = made[{Texture, Blend}];
    if (!m) {
        m = std::make_shared<Material>(ShaderKind::Unlit, "Particles " + Texture);
        m->SetMainTexture(LookTextures::Particle(Texture));
        m->SetBlend(Blend);
        // With culling off, a particle is drawn whichever way it faces.
        m->SetCull(CullMode::Off);
    }
    return m;
}

// Copies the recipe's settings into a new system and leaves the recipe unchanged, so one recipe
// can be applied many times. A field added to the recipe needs its own line here to reach the
// system.
ParticleSystem& ParticleRecipe::AddTo(GameObject& parent) const {
    GameObject* object = GameObject::Create(Name, &parent.GetTransform());
    // The placement is local, so the system follows its parent; the angles are turned from degrees
    // into a quaternion here.
    object->GetTransform().SetLocalPositionAndRotation(Position, Quaternion::Euler(Rotation));
    // Inactive while it is set up, so it never plays on its own when it wakes.
    const bool wasActive = object->ActiveSelf();
    object->SetActive(false);
    auto* s = object->AddComponent<ParticleSystem>();
    // This has to be set before the object is made active again below.
    s->PlayOnAwake = false;
    s->Duration = Duration;
    s->Looping = Looping;
    s->StartDelay = StartDelay;
    s->StartLifetime = StartLifetime;
    s->StartSpeed = StartSpeed;
    s->StartSize = StartSize;
    s->StartRotation = StartRotation;
    s->StartColorA = StartColorA;
    s->StartColorB = StartColorB;
    s->GravityModifier = GravityModifier;
    s->Drag = Drag;
    s->SimulationSpace = SimulationSpace;
    s->MaxParticles = MaxParticles;
    s->RateOverTime = RateOverTime;
    s->RateOverDistance = RateOverDistance;
    s->Bursts = Bursts;
    s->Shape = Shape;
    s->Radius = Radius;
    s->Angle = Angle;
    s->BoxSize = BoxSize;
    s->ColorOverLifetime = ColorOverLifetime;
    s->SizeOverLifetime = SizeOverLifetime;
    s->RotationOverLifetime = RotationOverLifetime;
    s->SetMaterial(GetMaterial());
    // Comes last, when the system has all its settings and its material, and restores the earlier
    // state instead of forcing the object active.
    object->SetActive(wasActive);
    return *s;
}
