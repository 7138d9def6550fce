// flow/GameSettings.h — the tuning record most of the game reads: 46 fields in a fixed order
// (the developer tools edit them by position). Speeds are plane units per second, times
// seconds, camera values degrees and world units. Authored in content/settings/game_settings.json.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct GameSettings {
    bool AdsEnabled = false;
    int CinematicMode = 0;
    bool ShowRaceUI = false;
    int TrackLevel = 0;
    float CharacterScale = 0;
    float PlayerSpeedMultiplier = 0;
    float AccelerationMultiplier = 0;
    float RotationNormalizationMultiplier = 0;
    float BumpSpeedMultiplier = 0;
    float HorizontalBumbMultiplier = 0;
    float MinBumbMagnitude = 0;
    float MinHorizontalBumbMagnitude = 0;
    float MaxHorizontalBumbMagnitude = 0;
    float BumbTorqueMultiplier = 0;
    float SpeedBoosterMultiplier = 0;
    float SpeedBoosterDuration = 0;
    float WaterRampJumpLength = 0;
    float WaterRampJumpHeight = 0;
    float WaterRampSpeedBoost = 0;
    bool IsWaterRampsEnabled = false;
    float CentrifugalForceHorizontal = 0;
    float CentrifugalForceVertical = 0;
    float IronTubeSpeedMultiplier = 0;
    float IronTubeBumpMultiplier = 0;
    float IronTubeMinBumbAmount = 0;
    bool IsPlayerIronTube = false;
    bool AllSkinsUnlocked = false;
    int UpgradeBasePrice = 0;
    float OpponentUpgradeMultiplier = 0;
    int LimitOpponentSpeedingDistance = 0;
    bool IsOpponentTypeVisible = false;
    bool IsBackBumpGlow = false;
    float InputResponsiveness = 0;
    float InputSensitivity = 0;
    float MaxInputDelta = 0;
    float InputSlideAmount = 0;
    float InputRotationMultiplier = 0;
    float CameraZoom = 0;
    float CameraDistance = 0;
    float CameraElevation = 0;
    float CameraRotation = 0;
    int CameraPrediction = 0;
    float CameraPositionEasing = 0;
    float CameraRotationEasing = 0;
    bool IsFTUE = false;
    bool ShowFPS = false;

    // Visits every field with its name, in the record's order, the same field of each record
    // given at once (visit(name, a.X, b.X ...)): reading, writing and the developer tools'
    // editor all walk this one list, so none can drift from the record.
    template <class Visit, class... Settings>
    static void ForEachField(Visit&& visit, Settings&... s) {
        visit("AdsEnabled", s.AdsEnabled...);
        visit("CinematicMode", s.CinematicMode...);
        visit("ShowRaceUI", s.ShowRaceUI...);
        visit("TrackLevel", s.TrackLevel...);
        visit("CharacterScale", s.CharacterScale...);
        visit("PlayerSpeedMultiplier", s.PlayerSpeedMultiplier...);
        visit("AccelerationMultiplier", s.AccelerationMultiplier...);
        visit("RotationNormalizationMultiplier", s.RotationNormalizationMultiplier...);
        visit("BumpSpeedMultiplier", s.BumpSpeedMultiplier...);
        visit("HorizontalBumbMultiplier", s.HorizontalBumbMultiplier...);
        visit("MinBumbMagnitude", s.MinBumbMagnitude...);
        visit("MinHorizontalBumbMagnitude", s.MinHorizontalBumbMagnitude...);
        visit("MaxHorizontalBumbMagnitude", s.MaxHorizontalBumbMagnitude...);
        visit("BumbTorqueMultiplier", s.BumbTorqueMultiplier...);
        visit("SpeedBoosterMultiplier", s.SpeedBoosterMultiplier...);
        visit("SpeedBoosterDuration", s.SpeedBoosterDuration...);
        visit("WaterRampJumpLength", s.WaterRampJumpLength...);
        visit("WaterRampJumpHeight", s.WaterRampJumpHeight...);
        visit("WaterRampSpeedBoost", s.WaterRampSpeedBoost...);
        visit("IsWaterRampsEnabled", s.IsWaterRampsEnabled...);
        visit("CentrifugalForceHorizontal", s.CentrifugalForceHorizontal...);
        visit("CentrifugalForceVertical", s.CentrifugalForceVertical...);
        visit("IronTubeSpeedMultiplier", s.IronTubeSpeedMultiplier...);
        visit("IronTubeBumpMultiplier", s.IronTubeBumpMultiplier...);
        visit("IronTubeMinBumbAmount", s.IronTubeMinBumbAmount...);
        visit("IsPlayerIronTube", s.IsPlayerIronTube...);
        visit("AllSkinsUnlocked", s.AllSkinsUnlocked...);
        visit("UpgradeBasePrice", s.UpgradeBasePrice...);
        visit("OpponentUpgradeMultiplier", s.OpponentUpgradeMultiplier...);
        visit("LimitOpponentSpeedingDistance", s.LimitOpponentSpeedingDistance...);
        visit("IsOpponentTypeVisible", s.IsOpponentTypeVisible...);
        visit("IsBackBumpGlow", s.IsBackBumpGlow...);
        visit("InputResponsiveness", s.InputResponsiveness...);
        visit("InputSensitivity", s.InputSensitivity...);
        visit("MaxInputDelta", s.MaxInputDelta...);
        visit("InputSlideAmount", s.InputSlideAmount...);
        visit("InputRotationMultiplier", s.InputRotationMultiplier...);
        visit("CameraZoom", s.CameraZoom...);
        visit("CameraDistance", s.CameraDistance...);
        visit("CameraElevation", s.CameraElevation...);
        visit("CameraRotation", s.CameraRotation...);
        visit("CameraPrediction", s.CameraPrediction...);
        visit("CameraPositionEasing", s.CameraPositionEasing...);
        visit("CameraRotationEasing", s.CameraRotationEasing...);
        visit("IsFTUE", s.IsFTUE...);
        visit("ShowFPS", s.ShowFPS...);
    }

    // Reads all 46 fields by name. A missing field, an unknown one or a value of the wrong type
    // gives nothing and one line naming the field in `error`, and the file: `file`, or the
    // content file when empty.
    static std::optional<GameSettings> FromJson(const nlohmann::json& json, std::string& error,
                                                const std::string& file = {});
    // content/settings/game_settings.json; nothing, after logging that one line, when faulty.
    static std::optional<GameSettings> Load();
    nlohmann::json ToJson() const;
};
