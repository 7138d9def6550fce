// flow/GameSettings.h — the tuning record most of the game reads: 46 fields in a fixed order
// (the developer tools edit them by position). Speeds are plane units per second, times
// seconds, camera values degrees and world units. Authored in content/settings/game_settings.json.
#pragma once

#include "engine/platform/FieldRule.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct GameSettings {
    static constexpr NumberRule Flag = Required.In(0, 1);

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

    // Visits every field with its name and rule, in the record's order, the same field of each
    // record given at once (visit(name, rule, a.X, b.X ...)): reading, writing and the developer
    // tools' editor all walk this one list, so none can drift from the record. Every number's
    // range: multipliers and forces from 0 to a hundred times their shipped values, times in
    // seconds, camera angles in degrees, distances in world units or path nodes; a bool's rule
    // says only that it is required.
    template <class Visit, class... Settings>
    static void ForEachField(Visit&& visit, Settings&... s) {
        visit("AdsEnabled", Flag, s.AdsEnabled...);
        visit("CinematicMode", Required.In(0, 10), s.CinematicMode...);
        visit("ShowRaceUI", Flag, s.ShowRaceUI...);
        visit("TrackLevel", Required.In(1, 100000), s.TrackLevel...);
        visit("CharacterScale", Required.In(0.01, 100), s.CharacterScale...);
        visit("PlayerSpeedMultiplier", Required.In(0, 100), s.PlayerSpeedMultiplier...);
        visit("AccelerationMultiplier", Required.In(0, 1000), s.AccelerationMultiplier...);
        visit("RotationNormalizationMultiplier", Required.In(0, 1000), s.RotationNormalizationMultiplier...);
        visit("BumpSpeedMultiplier", Required.In(0, 1000), s.BumpSpeedMultiplier...);
        visit("HorizontalBumbMultiplier", Required.In(0, 10000), s.HorizontalBumbMultiplier...);
        visit("MinBumbMagnitude", Required.In(0, 1000), s.MinBumbMagnitude...);
        visit("MinHorizontalBumbMagnitude", Required.In(0, 1000), s.MinHorizontalBumbMagnitude...);
        visit("MaxHorizontalBumbMagnitude", Required.In(0, 1000), s.MaxHorizontalBumbMagnitude...);
        visit("BumbTorqueMultiplier", Required.In(0, 10000), s.BumbTorqueMultiplier...);
        visit("SpeedBoosterMultiplier", Required.In(0, 100), s.SpeedBoosterMultiplier...);
        visit("SpeedBoosterDuration", Required.In(0, 60), s.SpeedBoosterDuration...);
        visit("WaterRampJumpLength", Required.In(0, 100), s.WaterRampJumpLength...);
        visit("WaterRampJumpHeight", Required.In(0, 100), s.WaterRampJumpHeight...);
        visit("WaterRampSpeedBoost", Required.In(0, 100), s.WaterRampSpeedBoost...);
        visit("IsWaterRampsEnabled", Flag, s.IsWaterRampsEnabled...);
        visit("CentrifugalForceHorizontal", Required.In(-1000, 1000), s.CentrifugalForceHorizontal...);
        visit("CentrifugalForceVertical", Required.In(-1000, 1000), s.CentrifugalForceVertical...);
        visit("IronTubeSpeedMultiplier", Required.In(0, 100), s.IronTubeSpeedMultiplier...);
        visit("IronTubeBumpMultiplier", Required.In(0, 100), s.IronTubeBumpMultiplier...);
        visit("IronTubeMinBumbAmount", Required.In(0, 1000), s.IronTubeMinBumbAmount...);
        visit("IsPlayerIronTube", Flag, s.IsPlayerIronTube...);
        visit("AllSkinsUnlocked", Flag, s.AllSkinsUnlocked...);
        visit("UpgradeBasePrice", Required.In(0, 1000000), s.UpgradeBasePrice...);
        visit("OpponentUpgradeMultiplier", Required.In(0, 100), s.OpponentUpgradeMultiplier...);
        visit("LimitOpponentSpeedingDistance", Required.In(0, 100000), s.LimitOpponentSpeedingDistance...);
        visit("IsOpponentTypeVisible", Flag, s.IsOpponentTypeVisible...);
        visit("IsBackBumpGlow", Flag, s.IsBackBumpGlow...);
        visit("InputResponsiveness", Required.In(0, 1000), s.InputResponsiveness...);
        visit("InputSensitivity", Required.In(0, 1000), s.InputSensitivity...);
        visit("MaxInputDelta", Required.In(0, 100), s.MaxInputDelta...);
        visit("InputSlideAmount", Required.In(0, 100), s.InputSlideAmount...);
        visit("InputRotationMultiplier", Required.In(-1000, 1000), s.InputRotationMultiplier...);
        visit("CameraZoom", Required.In(1, 179), s.CameraZoom...);
        visit("CameraDistance", Required.In(-1000, 1000), s.CameraDistance...);
        visit("CameraElevation", Required.In(-1000, 1000), s.CameraElevation...);
        visit("CameraRotation", Required.In(-360, 360), s.CameraRotation...);
        // Path nodes the camera looks ahead of the player; a slide has a few thousand.
        visit("CameraPrediction", Required.In(0, 1000), s.CameraPrediction...);
        visit("CameraPositionEasing", Required.In(0, 1000), s.CameraPositionEasing...);
        visit("CameraRotationEasing", Required.In(0, 1000), s.CameraRotationEasing...);
        visit("IsFTUE", Flag, s.IsFTUE...);
        visit("ShowFPS", Flag, s.ShowFPS...);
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
