// race/OpponentFunnelData.cpp — reading opponent settings from content.
#include "race/OpponentFunnelData.h"

#include "engine/core/Assets.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

std::optional<OpponentFunnelData> OpponentFunnelData::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "", error);
    f.OnlyKnown({"PlayerDropForce", "AIDropForce", "TakeDownDelay", "TakeDownForwardForce", "DistruptorTakeDownSpeed",
                 "RespawnTime", "AIRespawnTime", "IsDisruptorNextToPlayerLowerBound", "IsDisruptorNextToPlayerHigherBound",
                 "TakeDownHorizontalExcessNeeded", "InitialOpponentSpread", "OpponentSpeedMin", "OpponentSpeedMax",
                 "IsOpponentTypeRusher", "OpponentTypeRusherAmount", "IsOpponentTypeDefensive", "OpponentTypeDefensiveAmount",
                 "IsOpponentTypeDisruptor", "OpponentTypeDisruptorAmount"});
    OpponentFunnelData d;
    f.Float("PlayerDropForce", d.PlayerDropForce);
    f.Float("AIDropForce", d.AIDropForce);
    f.Float("TakeDownDelay", d.TakeDownDelay);
    f.Float("TakeDownForwardForce", d.TakeDownForwardForce);
    f.Float("DistruptorTakeDownSpeed", d.DistruptorTakeDownSpeed);
    f.Float("RespawnTime", d.RespawnTime);
    f.Float("AIRespawnTime", d.AIRespawnTime);
    f.Float("IsDisruptorNextToPlayerLowerBound", d.IsDisruptorNextToPlayerLowerBound);
    f.Float("IsDisruptorNextToPlayerHigherBound", d.IsDisruptorNextToPlayerHigherBound);
    f.Float("TakeDownHorizontalExcessNeeded", d.TakeDownHorizontalExcessNeeded);
    f.Int("InitialOpponentSpread", d.InitialOpponentSpread);
    f.Float("OpponentSpeedMin", d.OpponentSpeedMin);
    f.Float("OpponentSpeedMax", d.OpponentSpeedMax);
    f.Bool("IsOpponentTypeRusher", d.IsOpponentTypeRusher);
    f.Int("OpponentTypeRusherAmount", d.OpponentTypeRusherAmount);
    f.Bool("IsOpponentTypeDefensive", d.IsOpponentTypeDefensive);
    f.Int("OpponentTypeDefensiveAmount", d.OpponentTypeDefensiveAmount);
    f.Bool("IsOpponentTypeDisruptor", d.IsOpponentTypeDisruptor);
    f.Int("OpponentTypeDisruptorAmount", d.OpponentTypeDisruptorAmount);
    if (f.Ok()) {
        for (const auto& [name, value] : {std::pair{"InitialOpponentSpread", d.InitialOpponentSpread},
                                          std::pair{"OpponentTypeRusherAmount", d.OpponentTypeRusherAmount},
                                          std::pair{"OpponentTypeDefensiveAmount", d.OpponentTypeDefensiveAmount},
                                          std::pair{"OpponentTypeDisruptorAmount", d.OpponentTypeDisruptorAmount}}) {
            if (value < 0) f.Fail(name, "must not be negative");
        }
    }
    if (!f.Ok()) return std::nullopt;
    return d;
}

OpponentFunnelData* OpponentFunnelData::Load(std::string_view name, std::string& error) {
    const std::string asset = fmt::format("settings/opponents/{}", name);
    if (Assets::Has<OpponentFunnelData>(asset)) return &Assets::Get<OpponentFunnelData>(asset);
    ResourceResult<nlohmann::json> json = Resources::LoadJson(asset);
    if (!json) {
        error = json.Error;
        return nullptr;
    }
    std::string fault;
    const std::optional<OpponentFunnelData> data = FromJson(*json.Value, fault);
    if (!data) {
        error = fmt::format("{}: {}", Resources::PathOf(asset).string(), fault);
        return nullptr;
    }
    OpponentFunnelData& shared = Assets::Get<OpponentFunnelData>(asset);
    shared = *data;
    return &shared;
}
