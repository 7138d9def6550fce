// engine/physics2d/Physics2D.cpp — the plane's settings, read from the project's physics
// settings, and the hook that steps it once per fixed step.
#include "engine/physics2d/Physics2D.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

using nlohmann::json;

// Plain (trivially destructible) so that the loop's systems, torn down at any time, can clear it.
bool isInstalled = false;

// Lives inside the installed system: when Engine::Shutdown drops the system, the next body
// installs it again.
struct InstallToken {
    // Must be spelled out, because declaring the copy constructor below removes the implicit
    // default one.
    InstallToken() = default;
    // A copy would clear the flag when it died, while the system was still installed.
    InstallToken(const InstallToken&) = delete;
    InstallToken& operator=(const InstallToken&) = delete;
    ~InstallToken() { isInstalled = false; }
};

// Guards array indexing and bit shifts by layer number, so check it before either.
bool IsLayer(int layer) { return layer >= 0 && layer < Physics2D::LayerCount; }

// Staging area for Configure: values are collected here first, so that a bad file changes nothing
// in the world.
struct Settings {
    float gravity = 0;
    int velocityIterations = 0;
    int positionIterations = 0;
    // Indexed by layer number; an empty name marks an unnamed layer.
    std::array<std::string, 32> names;
    // Bit n of masks[layer] is set when that layer collides with layer n.
    std::array<uint32_t, 32> masks{};
};

void ReadGravity(FieldReader& f, Settings& out) {
    // Read as a strength, not a direction; Configure turns it into a downward vector.
    f.Float("gravity", out.gravity, Required.In(0, 1000));
}

void ReadIterations(FieldReader& f, const char* field, int& out) {
    f.Int(field, out, Required.In(1, 1000));
}

void ReadLayers(FieldReader& f, Settings& out) {
    const json* layers = f.Entries("layers", Required.AtMost(Physics2D::LayerCount));
    if (!layers) return;
    for (const auto& [key, value] : layers->items()) {
        const std::string field = "layers." + key;
        int layer = -1;
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), layer);
        // The whole key has to be a number: "3x" parses as 3 but stops before the x, and "-1"
        // parses fully but is no layer.
        if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size() || !IsLayer(layer)) {
            return f.Fail(field, "the key must be a layer number from 0 to 31");
        }
        if (!value.is_string() || value.get<std::string>().empty()) return f.Fail(field, "must be a name");
        const std::string name = value.get<std::string>();
        for (int other = 0; other < Physics2D::LayerCount; ++other) {
            // Names must be unique because the matrix refers to layers by name, and Find returns
            // the first match.
            if (out.names[other] == name) return f.Fail(field, fmt::format("the name \"{}\" is already layer {}", name, other));
        }
        out.names[layer] = name;
    }
}

int Find(const Settings& settings, const std::string& name) {
    for (int layer = 0; layer < Physics2D::LayerCount; ++layer) {
        // Skipping unnamed layers keeps an empty name from matching one of them.
        if (!settings.names[layer].empty() && settings.names[layer] == name) return layer;
    }
    return -1;
}

// Relies on ReadLayers having filled the names, since both the keys and the list entries are
// resolved through them.
void ReadMatrix(FieldReader& f, Settings& out) {
    const json* matrix = f.Entries("collisionMatrix", Required.AtMost(Physics2D::LayerCount));
    if (!matrix) return;
    for (const auto& [key, list] : matrix->items()) {
        const std::string field = "collisionMatrix." + key;
        const int layer = Find(out, key);
        if (layer < 0) return f.Fail(field, "no layer has this name");
        if (!list.is_array() || list.size() > Physics2D::LayerCount) return f.Fail(field, "must be a list of at most 32 layer names");
        for (const json& entry : list) {
            // An entry that is not a string takes the same error path as an unknown name.
            const int other = entry.is_string() ? Find(out, entry.get<std::string>()) : -1;
            if (other < 0) return f.Fail(field, fmt::format("{} is not a layer name", entry.dump()));
            // The unsigned 1 is needed for layer 31, whose bit is the sign bit of an int.
            out.masks[layer] |= 1u << other;
        }
    }
    // A separate pass, because a one-sided pair can only be told once all lists have been read.
    for (int layer = 0; layer < Physics2D::LayerCount; ++layer) {
        if (out.names[layer].empty()) continue;
        // A named layer that collides with nothing still needs an entry, with an empty list.
        if (!matrix->contains(out.names[layer])) {
            return f.Fail("collisionMatrix", fmt::format("no entry for layer \"{}\"", out.names[layer]));
        }
        for (int other = 0; other < Physics2D::LayerCount; ++other) {
            const bool there = (out.masks[layer] >> other) & 1u;
            const bool back = (out.masks[other] >> layer) & 1u;
            // Only this direction is tested; the opposite case is caught when the outer loop
            // reaches the other layer. If layer 2 lists 5 but 5 does not list 2, the error is
            // reported at layer 2.
            if (there && !back) {
                return f.Fail("collisionMatrix." + out.names[layer],
                              fmt::format("lists \"{}\", but collisionMatrix.{} does not list \"{}\"", out.names[other],
                                          out.names[other], out.names[layer]));
            }
        }
    }
}

}  // namespace

// Returns the error text, or nullopt on success. The world is touched only after the checks have
// passed, so a failure leaves the previous settings in force.
std::optional<std::string> Physics2D::Configure(const nlohmann::json& settings) {
    if (!settings.is_object()) return "expected an object of physics settings";
    std::string error;
    FieldReader f(settings, "", error);
    // The file also holds the loop's fixed step and frame cap, which the program reads.
    f.OnlyKnown({"fixedStep", "maximumDeltaTime", "gravity", "velocityIterations", "positionIterations", "layers",
                 "collisionMatrix"});
    Settings read;
    ReadGravity(f, read);
    ReadIterations(f, "velocityIterations", read.velocityIterations);
    ReadIterations(f, "positionIterations", read.positionIterations);
    ReadLayers(f, read);
    ReadMatrix(f, read);
    if (!f.Ok()) return error;

    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    // The plane's y axis points up, so a setting of 9.81 becomes (0, -9.81).
    w.World().SetGravity(ToB2(Vector2(0, -read.gravity)));
    w.velocityIterations = read.velocityIterations;
    w.positionIterations = read.positionIterations;
    w.layerNames = read.names;
    w.SetMatrix(read.masks);
    return std::nullopt;
}

bool Physics2D::LoadSettings() {
    const ResourceResult<nlohmann::json> settings = Resources::LoadJson("physics");
    if (!settings) {
        Log::Error(settings.Error);
        return false;
    }
    if (std::optional<std::string> error = Configure(*settings.Value)) {
        Log::Error("physics.json: {}", *error);
        return false;
    }
    return true;
}

void Physics2D::Reset() {
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    // Colliders hold raw pointers to their fixtures, so the reset is refused while any body
    // remains.
    if (w.World().GetBodyCount() > 0) {
        Log::Error("Physics2D: {} bodies are still in the world; it is kept as it is", w.World().GetBodyCount());
        return;
    }
    w.Reset();
}

Vector2 Physics2D::Gravity() { return ToVector(PhysicsWorld2D::Get().World().GetGravity()); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld2D::Get().World().SetGravity(ToB2(gravity)); }

int Physics2D::VelocityIterations() { return PhysicsWorld2D::Get().velocityIterations; }
void Physics2D::SetVelocityIterations(int iterations) {
    // The solver gets at least one pass, whatever the caller asks for; zero and negative counts
    // become 1.
    PhysicsWorld2D::Get().velocityIterations = std::max(iterations, 1);
}
int Physics2D::PositionIterations() { return PhysicsWorld2D::Get().positionIterations; }
void Physics2D::SetPositionIterations(int iterations) {
    PhysicsWorld2D::Get().positionIterations = std::max(iterations, 1);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("Physics2D: layers {} and {} must both be from 0 to 31", layerA, layerB);
        return;
    }
    // The world records which pairs collide, hence the negation here and in
    // GetIgnoreLayerCollision.
    PhysicsWorld2D::Get().SetCollides(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("Physics2D: layers {} and {} must both be from 0 to 31", layerA, layerB);
        // An invalid layer reads as not ignored, so only the log tells the two apart.
        return false;
    }
    return !PhysicsWorld2D::Get().Collides(layerA, layerB);
}

std::string_view Physics2D::LayerToName(int layer) {
    // The view points into the world's own name table, so copy it if it must outlive a later
    // Configure. An invalid layer and an unnamed one both give an empty view.
    return IsLayer(layer) ? std::string_view(PhysicsWorld2D::Get().layerNames[layer]) : std::string_view();
}

int Physics2D::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this an empty name would find the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = PhysicsWorld2D::Get().layerNames;
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

// Called from each collider build that yields fixtures, so it has to be cheap and harmless to
// repeat.
void Physics2D::Install() {
    if (isInstalled) return;
    isInstalled = true;
    // The token is held through a shared_ptr so the lambda stays copyable while there is one
    // token; isInstalled is cleared when the last copy goes, and the next collider build can then
    // install the system again.
    Engine::AddSystem(LoopPhase::PhysicsStep, [token = std::make_shared<InstallToken>()] {
        PhysicsWorld2D::Get().Simulate(Time::FixedDeltaTime());
    });
}

// Steps the world directly by the given time, independent of the installed system, which keeps
// running its own fixed steps.
void Physics2D::Simulate(float seconds) { PhysicsWorld2D::Get().Simulate(seconds); }
