// flow/GameSettings.cpp — the tuning record to and from JSON, field by field in order.
#include "flow/GameSettings.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace {

// Visits every field with its name, in the record's order, so reading and writing cannot
// drift apart.
template <class Settings, class Visit>
void ForEachField(Settings& s, Visit&& visit) {
    visit("AdsEnabled", s.AdsEnabled);
    visit("CinematicMode", s.CinematicMode);
    visit("ShowRaceUI", s.ShowRaceUI);
    visit("TrackLevel", s.TrackLevel);
    visit("CharacterScale", s.CharacterScale);
    visit("PlayerSpeedMultiplier", s.PlayerSpeedMultiplier);
    visit("AccelerationMultiplier", s.AccelerationMultiplier);
    visit("RotationNormalizationMultiplier", s.RotationNormalizationMultiplier);
    visit("BumpSpeedMultiplier", s.BumpSpeedMultiplier);
    visit("HorizontalBumbMultiplier", s.HorizontalBumbMultiplier);
    visit("MinBumbMagnitude", s.MinBumbMagnitude);
    visit("MinHorizontalBumbMagnitude", s.MinHorizontalBumbMagnitude);
    visit("MaxHorizontalBumbMagnitude", s.MaxHorizontalBumbMagnitude);
    visit("BumbTorqueMultiplier", s.BumbTorqueMultiplier);
    visit("SpeedBoosterMultiplier", s.SpeedBoosterMultiplier);
    visit("SpeedBoosterDuration", s.SpeedBoosterDuration);
    visit("WaterRampJumpLength", s.WaterRampJumpLength);
    visit("WaterRampJumpHeight", s.WaterRampJumpHeight);
    visit("WaterRampSpeedBoost", s.WaterRampSpeedBoost);
    visit("IsWaterRampsEnabled", s.IsWaterRampsEnabled);
    visit("CentrifugalForceHorizontal", s.CentrifugalForceHorizontal);
    visit("CentrifugalForceVertical", s.CentrifugalForceVertical);
    visit("IronTubeSpeedMultiplier", s.IronTubeSpeedMultiplier);
    visit("IronTubeBumpMultiplier", s.IronTubeBumpMultiplier);
    visit("IronTubeMinBumbAmount", s.IronTubeMinBumbAmount);
    visit("IsPlayerIronTube", s.IsPlayerIronTube);
    visit("AllSkinsUnlocked", s.AllSkinsUnlocked);
    visit("UpgradeBasePrice", s.UpgradeBasePrice);
    visit("OpponentUpgradeMultiplier", s.OpponentUpgradeMultiplier);
    visit("LimitOpponentSpeedingDistance", s.LimitOpponentSpeedingDistance);
    visit("IsOpponentTypeVisible", s.IsOpponentTypeVisible);
    visit("IsBackBumpGlow", s.IsBackBumpGlow);
    visit("InputResponsiveness", s.InputResponsiveness);
    visit("InputSensitivity", s.InputSensitivity);
    visit("MaxInputDelta", s.MaxInputDelta);
    visit("InputSlideAmount", s.InputSlideAmount);
    visit("InputRotationMultiplier", s.InputRotationMultiplier);
    visit("CameraZoom", s.CameraZoom);
    visit("CameraDistance", s.CameraDistance);
    visit("CameraElevation", s.CameraElevation);
    visit("CameraRotation", s.CameraRotation);
    visit("CameraPrediction", s.CameraPrediction);
    visit("CameraPositionEasing", s.CameraPositionEasing);
    visit("CameraRotationEasing", s.CameraRotationEasing);
    visit("IsFTUE", s.IsFTUE);
    visit("ShowFPS", s.ShowFPS);
}

bool Read(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool Read(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return false;
    out = value.get<int>();
    return true;
}

bool Read(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}

constexpr const char* TypeName(bool*) { return "true or false"; }
constexpr const char* TypeName(int*) { return "a whole number"; }
constexpr const char* TypeName(float*) { return "a number"; }

}  // namespace

std::optional<GameSettings> GameSettings::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the settings must be a JSON object of fields";
        return std::nullopt;
    }
    GameSettings settings;
    error.clear();
    ForEachField(settings, [&](const char* name, auto& field) {
        if (!error.empty()) return;
        auto it = json.find(name);
        if (it == json.end()) {
            error = fmt::format("field '{}' is missing", name);
        } else if (!Read(*it, field)) {
            error = fmt::format("field '{}' must be {}", name, TypeName(&field));
        }
    });
    if (!error.empty()) return std::nullopt;
    return settings;
}

nlohmann::json GameSettings::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    ForEachField(*this, [&](const char* name, const auto& field) { json[name] = field; });
    return json;
}
