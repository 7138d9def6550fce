// racers/PlayerControllerSettings.h — player control's authored values (settings/player_controller.json):
// where the player's racer starts, which skin it registers with, how often the crown is checked
// and how fast the keys and the gamepad move the steering finger.
#pragma once

#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct PlayerControllerSettings {
    Vector3 startPositionOffset;      // from the slide's first node to the start point, world units
    int playerInitialNodeIndex = 4;   // path node of the body at the start line
    int defaultPlayerSkinIndex = 0;   // skin passed when registering with the roster
    bool isRandomPlayerSkin = false;  // passed when registering with the roster
    float positionCheckDelay = 1.5f;  // seconds between crown checks
    // Keys and gamepad steer like a finger sliding across the steering plane at this speed
    // (plane units per second at full tilt; the plane lies one unit in front of the camera).
    float keySteeringSpeed = 0.9f;

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<PlayerControllerSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/player_controller from the content folder; nothing after logging one line.
    static std::optional<PlayerControllerSettings> Load();
};
