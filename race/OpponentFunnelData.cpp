// race/OpponentFunnelData.cpp — reading opponent settings from content.
#include "race/OpponentFunnelData.h"

#include "engine/core/Assets.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

// Turns one opponent settings file into a shared object. Load answers from the asset store when
// the name is already there; otherwise it reads the JSON, has FromJson check it, and stores the
// result only when that succeeds. FromJson refuses names outside its list, holds each number to
// its own range and gives back nothing if anything failed. Both report failure through error,
// where Load puts the file's path before a field message.
std::optional<OpponentFunnelData> OpponentFunnelData::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "", error);
    // A field added to the struct needs its name here as well as a read below, or content that
    // sets it is refused as unknown.
    f.OnlyKnown({"PlayerDropForce", "AIDropForce", "TakeDownDelay", "TakeDownForwardForce", "DistruptorTakeDownSpeed",
                 "RespawnTime", "AIRespawnTime", "IsDisruptorNextToPlayerLowerBound", "IsDisruptorNextToPlayerHigherBound",
                 "TakeDownHorizontalExcessNeeded", "InitialOpponentSpread", "OpponentSpeedMin", "OpponentSpeedMax",
                 "IsOpponentTypeRusher", "OpponentTypeRusherAmount", "IsOpponentTypeDefensive", "OpponentTypeDefensiveAmount",
                 "IsOpponentTypeDisruptor", "OpponentTypeDisruptorAmount"});
    OpponentFunnelData d;
    // Forces in plane units per second, times in seconds, distances in path nodes, speeds as
    // shares of the player's; amounts of opponents of one type in one race.
    f.Float("PlayerDropForce", d.PlayerDropForce, Required.In(0, 1000));
    f.Float("AIDropForce", d.AIDropForce, Required.In(0, 1000));
    f.Float("TakeDownDelay", d.TakeDownDelay, Required.In(0, 60));
    f.Float("TakeDownForwardForce", d.TakeDownForwardForce, Required.In(0, 1000));
    // The key has to match the list above and the content letter for letter, so its spelling can't
    // change in one place alone.
    f.Float("DistruptorTakeDownSpeed", d.DistruptorTakeDownSpeed, Required.In(0, 1000));
    f.Float("RespawnTime", d.RespawnTime, Required.In(0, 600));
    f.Float("AIRespawnTime", d.AIRespawnTime, Required.In(0, 600));
    f.Float("IsDisruptorNextToPlayerLowerBound", d.IsDisruptorNextToPlayerLowerBound, Required.In(-1000, 1000));
    f.Float("IsDisruptorNextToPlayerHigherBound", d.IsDisruptorNextToPlayerHigherBound, Required.In(-1000, 1000));
    f.Float("TakeDownHorizontalExcessNeeded", d.TakeDownHorizontalExcessNeeded, Required.In(0, 100));
    f.Int("InitialOpponentSpread", d.InitialOpponentSpread, Required.In(0, 1000));
    f.Float("OpponentSpeedMin", d.OpponentSpeedMin, Required.In(0, 10));
    f.Float("OpponentSpeedMax", d.OpponentSpeedMax, Required.In(0, 10));
    f.Bool("IsOpponentTypeRusher", d.IsOpponentTypeRusher);
    f.Int("OpponentTypeRusherAmount", d.OpponentTypeRusherAmount, Required.In(0, 16));
    f.Bool("IsOpponentTypeDefensive", d.IsOpponentTypeDefensive);
    f.Int("OpponentTypeDefensiveAmount", d.OpponentTypeDefensiveAmount, Required.In(0, 16));
    f.Bool("IsOpponentTypeDisruptor", d.IsOpponentTypeDisruptor);
    f.Int("OpponentTypeDisruptorAmount", d.OpponentTypeDisruptorAmount, Required.In(0, 16));
    // Tested once after all the reads: one bad field discards the whole of d rather than leaving a
    // default in its place.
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
    // Reached only with valid data, since the Has test above would take an entry made earlier for
    // loaded settings. Callers share this one object, so a change through the pointer shows for
    // everyone using the name.
    OpponentFunnelData& shared = Assets::Get<OpponentFunnelData>(asset);
    shared = *data;
    return &shared;
}
