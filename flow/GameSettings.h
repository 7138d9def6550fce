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

    // Reads all 46 fields by name. A missing field or a value of the wrong type gives
    // nothing and one line naming the field in `error`.
    static std::optional<GameSettings> FromJson(const nlohmann::json& json, std::string& error);
    // content/settings/game_settings.json; nothing, after logging that one line, when faulty.
    static std::optional<GameSettings> Load();
    nlohmann::json ToJson() const;
};
