// race/OpponentFunnelData.h — the opponent field's tuning for one total track level (or the
// default): start spread, speed range and the mix of opponent types. Shared settings objects:
// content/settings/opponents/NAME.json, one instance per name for the whole run.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

struct OpponentFunnelData {
    // Kept with the settings; no part of the race reads them.
    float PlayerDropForce = 0.2f;
    float AIDropForce = 2;
    float TakeDownDelay = 0.4f;
    float TakeDownForwardForce = 2;
    float DistruptorTakeDownSpeed = 4;
    float RespawnTime = 1.5f;
    float AIRespawnTime = 10;
    float IsDisruptorNextToPlayerLowerBound = -10;
    float IsDisruptorNextToPlayerHigherBound = 10;
    float TakeDownHorizontalExcessNeeded = 3.5f;
    // Path nodes between consecutive opponents at the start, before difficulty.
    int InitialOpponentSpread = 15;
    // Range of opponent speed factors (multiples of a racer's top speed), before difficulty.
    float OpponentSpeedMin = 0.75f;
    float OpponentSpeedMax = 1.1f;
    bool IsOpponentTypeRusher = true;
    int OpponentTypeRusherAmount = 1;
    bool IsOpponentTypeDefensive = true;
    int OpponentTypeDefensiveAmount = 2;
    bool IsOpponentTypeDisruptor = true;
    int OpponentTypeDisruptorAmount = 4;

    // Reads all 19 fields by name. Nothing, and one line naming the field in `error`, when a
    // field is missing, of the wrong type or unknown, or an amount or spread is negative.
    static std::optional<OpponentFunnelData> FromJson(const nlohmann::json& json, std::string& error);

    // The shared settings object of that name (content/settings/opponents/NAME.json), loaded on
    // first use. Null, with one line naming the file and the field in `error`, when it cannot be read.
    static OpponentFunnelData* Load(std::string_view name, std::string& error);
};
