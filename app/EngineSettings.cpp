// app/EngineSettings.cpp — the fixed step and frame cap from content/physics.json.
#include "app/EngineSettings.h"

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Resources.h"

namespace {

bool ReadSeconds(const nlohmann::json& json, const char* field, float& out) {
    auto it = json.find(field);
    if (it == json.end() || !it->is_number() || it->get<double>() <= 0) {
        Log::Error("physics.json: field '{}' must be a positive number of seconds", field);
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

bool LoadEngineSettings(EngineConfig& config) {
    ResourceResult<nlohmann::json> physics = Resources::LoadJson("physics");
    if (!physics) {
        Log::Error(physics.Error);
        return false;
    }
    return ReadSeconds(*physics.Value, "fixedStep", config.fixedStep) &&
           ReadSeconds(*physics.Value, "maximumDeltaTime", config.maximumDeltaTime) && Physics2D::LoadSettings();
}
