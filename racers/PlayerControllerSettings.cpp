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
    f.Vec3("startPositionOffset", s.startPositionOffset);
    f.Int("playerInitialNodeIndex", s.playerInitialNodeIndex);
    f.Int("defaultPlayerSkinIndex", s.defaultPlayerSkinIndex);
    f.Bool("isRandomPlayerSkin", s.isRandomPlayerSkin);
    f.Float("positionCheckDelay", s.positionCheckDelay);
    f.Float("keySteeringSpeed", s.keySteeringSpeed);
    if (!f.Ok()) return std::nullopt;
    if (s.playerInitialNodeIndex < 0) f.Fail("playerInitialNodeIndex", "must be a node of the slide (0 or more)");
    else if (s.defaultPlayerSkinIndex < 0) f.Fail("defaultPlayerSkinIndex", "must be a skin of the catalogue (0 or more)");
    else if (!(s.positionCheckDelay > 0)) f.Fail("positionCheckDelay", "must be above 0");
    else if (!(s.keySteeringSpeed > 0)) f.Fail("keySteeringSpeed", "must be above 0");
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<PlayerControllerSettings> PlayerControllerSettings::Load() { return LoadRecord<PlayerControllerSettings>(ResourceName); }
