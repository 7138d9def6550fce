// flow/GameSettings.cpp — the tuning record to and from JSON, field by field in order, read
// through the engine's field reader.
#include "flow/GameSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace {

constexpr const char* ResourceName = "settings/game_settings";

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

void Read(FieldReader& f, const char* name, bool& out) { f.Bool(name, out); }
void Read(FieldReader& f, const char* name, int& out) { f.Int(name, out); }
void Read(FieldReader& f, const char* name, float& out) { f.Float(name, out); }

}  // namespace

std::optional<GameSettings> GameSettings::FromJson(const nlohmann::json& json, std::string& error) {
    GameSettings settings;
    error.clear();
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    std::vector<std::string_view> names;
    ForEachField(settings, [&](const char* name, auto&) { names.push_back(name); });
    f.OnlyKnown(names);
    ForEachField(settings, [&](const char* name, auto& field) { Read(f, name, field); });
    if (!f.Ok()) return std::nullopt;
    return settings;
}

std::optional<GameSettings> GameSettings::Load() { return LoadRecord<GameSettings>(ResourceName); }

nlohmann::json GameSettings::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    ForEachField(*this, [&](const char* name, const auto& field) { json[name] = field; });
    return json;
}
