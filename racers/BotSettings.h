// racers/BotSettings.h — the autopilot's driving style and its choices on the screens
// (settings/bot.json): how far it looks ahead, how often it goes for a pickup, how it keeps off
// the edges and passes, how firmly it steers; which upgrades it buys, how often it watches the
// rewarded card, buys a tube and takes the iron-tube offer.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct BotSettings {
    int lookAheadNodes = 30;        // how far ahead boosters and ramps are looked for
    int holdLineNodes = 3;          // a pickup stays the target this many nodes past its node
    float pickupChance = 1;         // share of the boosters and ramps ahead it goes for
    float edgeMargin = 0.7f;        // the furthest from the centre line it cruises
    float pickupReach = 0.85f;      // the furthest from the centre line it goes for a pickup
    float blockDistance = 14;       // a racer this far ahead (plane units) and in line blocks
    float blockWidth = 0.3f;        // in line: this close across the slide (horizontal units)
    float passOffset = 0.42f;       // how far to the side of a blocker it passes
    float steeringGain = 8;         // horizontal units per second wanted per unit of error
    float maxSteeringRate = 4.5f;   // horizontal units per second at most
    float onLineTolerance = 0.02f;  // no steering this close to the target
    float pressInterval = 0.5f;     // real seconds between its presses of screen buttons
    float tubeChance = 0.7f;        // share of shop visits in which it buys a tube it can afford
    float ironTubeChance = 0.5f;    // share of iron-tube offers it takes

    bool isBuyingUpgrades = true;   // buys an upgrade whenever it can afford one
    // The upgrade cards' buttons it looks at, in its order of preference.
    std::vector<std::string> upgradeButtons{"SpeedUpgradeViewButton", "BoostUpgradeViewButton",
                                            "PointsUpgradeViewButton"};
    bool isCheapestUpgradeFirst = true;  // the cheapest price shown; else the first affordable card
    float adUpgradeChance = 0.25f;  // share of the start screens on which it takes a free upgrade for an advertisement
    float doublePointsChance = 0.3f;  // share of the races whose points it doubles through the rewarded card

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<BotSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/bot from the content folder; nothing after logging one line.
    static std::optional<BotSettings> Load();
};
