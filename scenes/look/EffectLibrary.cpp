// scenes/look/EffectLibrary.cpp — reading the effects and building their templates.
#include "scenes/look/EffectLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "race/ParticleEffect.h"
#include "race/RippleParticleEffect.h"
#include "scenes/look/LookFields.h"
#include "scenes/look/LookTextures.h"
#include "scenes/look/ParticleRecipe.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// An effect as read from JSON. Rotation is in Euler degrees and turns the template's root;
// AddSystems uses only Systems, so neither Rotation nor Follows reaches objects built that way.
struct EffectRecipe {
    Vector3 Rotation;
    bool Follows = false;
    std::vector<ParticleRecipe> Systems;
};

// ReadTrail requires time and width, so those two defaults never survive a successful read, while
// an omitted minVertexDistance, alignment, texture or widthCurve keeps the value set here.
struct TrailRecipe {
    float Time = 0.6f;
    float MinVertexDistance = 0.3f;
    float Width = 1;
    AnimationCurve WidthCurve;
    Color Head = Color::White();
    Color Tail = Color(1, 1, 1, 0);
    TrailAlignment Alignment = TrailAlignment::Local;
    std::string Texture = "streak";
};

// The first two maps are filled once by Read; the last two start empty and gain an entry when a
// template or trail is first asked for. Map nodes don't move on insertion, so pointers and
// references to entries stay valid, and std::less<> lets a string_view be looked up without
// building a string.
struct Library {
    std::map<std::string, EffectRecipe, std::less<>> effects;
    std::map<std::string, TrailRecipe, std::less<>> trails;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> trailMaterials;
};

// Keeping `tried` apart from the optional tells "not read yet" from "read and failed", so a bad
// file is read and logged once rather than on every request.
struct LoadState {
    bool tried = false;
    std::optional<Library> library;
};

LoadState& State() {
    static LoadState state;
    return state;
}

// Returns the whole effect or nothing. `where` is the path used in messages: the third system of
// an effect named "splash" is reported as effects.splash.systems[2].
std::optional<EffectRecipe> ReadEffect(const nlohmann::json& json, const std::string& where, std::string& error) {
    EffectRecipe effect;
    FieldReader f(json, where, error);
    f.OnlyKnown({"rotation", "follows", "systems"});
    f.Vec3("rotation", effect.Rotation, Optional.In(-360, 360));
    f.Bool("follows", effect.Follows, Optional);
    const nlohmann::json* systems = f.Array("systems", Required.AtMost(16));
    // `systems` is null when the array could not be had, which skips the loop; otherwise the first
    // fault ends it.
    for (size_t i = 0; systems && i < systems->size() && f.Ok(); ++i) {
        std::optional<ParticleRecipe> system = ParticleRecipe::FromJson((*systems)[i], fmt::format("{}.systems[{}]", where, i), error);
        if (system) effect.Systems.push_back(std::move(*system));
    }
    // Tested only while no fault is recorded, so an earlier, more precise message is not replaced
    // by this one.
    if (f.Ok() && effect.Systems.empty()) f.Fail("systems", "is empty");
    if (!f.Ok()) return std::nullopt;
    return effect;
}

std::optional<TrailRecipe> ReadTrail(const nlohmann::json& json, const std::string& where, std::string& error) {
    TrailRecipe trail;
    FieldReader f(json, where, error);
    f.OnlyKnown({"time", "minVertexDistance", "width", "widthCurve", "head", "tail", "alignment", "texture"});
    f.Float("time", trail.Time, Required.In(0, 60));
    f.Float("minVertexDistance", trail.MinVertexDistance, Optional.In(0.001, 100));
    f.Float("width", trail.Width, Required.In(0, 100));
    LookFields::ReadColor(f, "head", trail.Head);
    LookFields::ReadColor(f, "tail", trail.Tail);
    std::string alignment = "local";
    f.String("alignment", alignment, Optional);
    // "local" needs no assignment because the recipe already starts with it; a string other than
    // these two is a fault.
    if (alignment == "view") trail.Alignment = TrailAlignment::View;
    else if (alignment != "local") f.Fail("alignment", "is neither local nor view");
    f.String("texture", trail.Texture, Optional);
    // Looking the texture up here makes a misspelt name fail the load instead of surfacing when a
    // trail is first added. The default name is checked as well.
    if (f.Ok() && !LookTextures::Particle(trail.Texture)) f.Fail("texture", "is not a known texture");
    if (const nlohmann::json* curve = f.Get("widthCurve", Optional)) {
        std::string problem;
        std::optional<AnimationCurve> width = AnimationCurve::FromJson(*curve, &problem);
        if (width) trail.WidthCurve = *width;
        else f.Fail("widthCurve", problem);
    }
    if (!f.Ok()) return std::nullopt;
    return trail;
}

// One faulty entry rejects the entire library. The root and the entry readers write to the same
// error string, so the caller gets the message wherever the fault lay.
std::optional<Library> Read(const nlohmann::json& json, std::string& error) {
    Library library;
    FieldReader root(json, "effects", error);
    root.OnlyKnown({"effects", "trails"});
    // Each entry of a named group through its reader, until the first fault.
    const auto readGroup = [&](const char* key, FieldRule required, auto read, auto& into) {
        const nlohmann::json* group = root.Entries(key, required.AtMost(256));
        if (!group) return;
        for (const auto& [name, value] : group->items()) {
            auto entry = read(value, fmt::format("{}.{}", key, name), error);
            if (!entry) return;
            into.emplace(name, std::move(*entry));
        }
    };
    readGroup("effects", Required, ReadEffect, library.effects);
    readGroup("trails", Optional, ReadTrail, library.trails);
    if (!root.Ok()) return std::nullopt;
    return library;
}

// Loads on first use, so callers need not call Load beforehand; null means the load failed.
Library* Get() {
    return EffectLibrary::Load() ? &*State().library : nullptr;
}

// The result points into the static library, whose effects don't change after loading, so it may
// be kept.
const EffectRecipe* Find(std::string_view name) {
    Library* library = Get();
    if (!library) return nullptr;
    const auto found = library->effects.find(name);
    if (found == library->effects.end()) {
        Log::Error("EffectLibrary: no effect named '{}' in effects.json", name);
        return nullptr;
    }
    return &found->second;
}

}  // namespace

// Only the first call does any reading; later ones repeat its outcome, so edits to the file are
// not seen until the program restarts.
bool EffectLibrary::Load() {
    LoadState& s = State();
    if (s.tried) return s.library.has_value();
    // Set before reading, so that both failure paths below count as the one attempt.
    s.tried = true;
    ResourceResult<nlohmann::json> json = Resources::LoadJson("effects");
    if (!json) {
        Log::Error(json.Error);
        return false;
    }
    std::string error;
    s.library = Read(*json.Value, error);
    if (!s.library) Log::Error("{}: {}", Resources::PathOf("effects").string(), error);
    return s.library.has_value();
}

// Builds the prefab on the first request for a name and returns the same one afterwards. The
// library owns it; callers must not delete it. An unknown name or a failed load gives null.
const Prefab* EffectLibrary::Template(std::string_view name) {
    const EffectRecipe* recipe = Find(name);
    if (!recipe) return nullptr;
    // Get() can't be null here, since Find has just succeeded through it. The slot is created
    // empty and filled below.
    std::unique_ptr<Prefab>& made = Get()->templates[std::string(name)];
    if (!made) {
        // The builder holds a bare pointer to the recipe, which relies on the effects map never
        // being erased from or replaced while the prefab exists.
        made = std::make_unique<Prefab>(std::string(name), [recipe](GameObject& root) {
            root.GetTransform().SetLocalRotation(Quaternion::Euler(recipe->Rotation));
            if (recipe->Follows) root.AddComponent<RippleParticleEffect>();
            else root.AddComponent<ParticleEffect>();
            for (const ParticleRecipe& system : recipe->Systems) system.AddTo(root);
        });
        // Inside the branch so that each template registers once, under a name such as
        // effects/splash.
        PrefabLibrary::Register("effects/" + std::string(name), *made);
    }
    return made.get();
}

// Adds the systems straight to an existing object, without a prefab or either effect component.
// The pointers come back in the recipe's order, and the list is empty if the effect can't be
// found.
std::vector<ParticleSystem*> EffectLibrary::AddSystems(GameObject& parent, std::string_view name) {
    std::vector<ParticleSystem*> systems;
    if (const EffectRecipe* recipe = Find(name)) {
        for (const ParticleRecipe& system : recipe->Systems) systems.push_back(&system.AddTo(parent));
    }
    return systems;
}

// The name is resolved before the component is added, so a null return leaves the object
// untouched.
TrailRenderer* EffectLibrary::AddTrail(GameObject& object, std::string_view name) {
    Library* library = Get();
    if (!library) return nullptr;
    const auto found = library->trails.find(name);
    if (found == library->trails.end()) {
        Log::Error("EffectLibrary: no trail named '{}' in effects.json", name);
        return nullptr;
    }
    const TrailRecipe& recipe = found->second;
    auto* trail = object.AddComponent<TrailRenderer>();
    trail->Time = recipe.Time;
    trail->MinVertexDistance = recipe.MinVertexDistance;
    trail->WidthMultiplier = recipe.Width;
    trail->WidthCurve = recipe.WidthCurve;
    trail->ColorGradient = Gradient(recipe.Head, recipe.Tail);
    trail->Alignment = recipe.Alignment;
    // One material per trail name, shared by each renderer using it: changing it through one trail
    // changes them all.
    std::shared_ptr<Material>& material = library->trailMaterials[found->first];
    if (!material) {
        material = std::make_shared<Material>(ShaderKind::Unlit, "Trail " + found->first);
        material->SetMainTexture(LookTextures::Particle(recipe.Texture));
        material->SetBlend(BlendMode::Alpha);
        // A trail is a flat ribbon, so without this it would vanish when seen from behind.
        material->SetCull(CullMode::Off);
    }
    trail->SetMaterial(material);
    return trail;
}
