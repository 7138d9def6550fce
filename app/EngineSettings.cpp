// app/EngineSettings.cpp — the fixed step and frame cap from content/physics.json.
#include "app/EngineSettings.h"

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

namespace {

// The physics settings check the rest of the file, unknown fields included.
bool ReadSeconds(const nlohmann::json& json, const char* field, float& out) {
    std::string error;
    FieldReader f(json, "physics.json:", error);
    float seconds = 0;
    // From a step of a thousandth of a second to one of a whole second: beyond them the loop
    // would spend a frame on thousands of steps, or step the world in leaps.
    f.Float(field, seconds, Required.In(0.001, 1));
    if (!f.Ok()) {
        Log::Error(error);
        return false;
    }
    out = seconds;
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
