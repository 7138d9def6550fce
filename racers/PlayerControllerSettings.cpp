// racers/PlayerControllerSettings.cpp — reading player control's authored values.
#include "racers/PlayerControllerSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

namespace {

constexpr const char* ResourceName = "settings/player_controller";

}  // namespace

std::optional<PlayerControllerSettings> PlayerControllerSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"startPositionOffset", "playerInitialNodeIndex", "defaultPlayerSkinIndex", "isRandomPlayerSkin",
                 "positionCheckDelay", "keySteeringSpeed"});
    PlayerControllerSettings s;
    // A node and a skin by index (the slide and the catalogue check them once loaded), a delay
    // in seconds and a steering speed in slide widths per second.
    f.Vec3("startPositionOffset", s.startPositionOffset, Required.In(-100, 100));
    f.Int("playerInitialNodeIndex", s.playerInitialNodeIndex, Required.In(0, 100000));
    f.Int("defaultPlayerSkinIndex", s.defaultPlayerSkinIndex, Required.In(0, 1000));
    f.Bool("isRandomPlayerSkin", s.isRandomPlayerSkin);
    f.Float("positionCheckDelay", s.positionCheckDelay, Required.In(0.001, 60));
    f.Float("keySteeringSpeed", s.keySteeringSpeed, Required.In(0.001, 100));
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<PlayerControllerSettings> PlayerControllerSettings::Load() { return LoadRecord<PlayerControllerSettings>(ResourceName); }
