// racers/BotSettings.cpp — reading the autopilot's driving style.
#include "racers/BotSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

namespace {

// Builds the autopilot's settings from JSON, checking values against their allowed ranges as they
// are read. One FieldReader carries the outcome through the whole pass: the field reads and the
// hand-written check of the button list both report to it, and its state at the end decides
// whether the caller gets the record or nothing. Load names the same resource that prefixes the
// error text.
constexpr const char* ResourceName = "settings/bot";

}  // namespace

std::optional<BotSettings> BotSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    // A new setting needs its name in this list as well as a read of its own below.
    f.OnlyKnown({"lookAheadNodes", "holdLineNodes", "pickupChance", "edgeMargin", "pickupReach", "blockDistance",
                 "blockWidth", "passOffset", "steeringGain", "maxSteeringRate", "onLineTolerance", "pressInterval",
                 "tubeChance", "ironTubeChance", "isBuyingUpgrades", "upgradeButtons", "isCheapestUpgradeFirst",
                 "adUpgradeChance", "doublePointsChance"});
    BotSettings s;
    // Distances in path nodes, positions across the slide from -1 to 1, rates per second, chances
    // from 0 to 1.
    f.Int("lookAheadNodes", s.lookAheadNodes, Required.In(1, 1000));
    f.Int("holdLineNodes", s.holdLineNodes, Required.In(0, 1000));
    f.Float("pickupChance", s.pickupChance, Required.In(0, 1));
    f.Float("edgeMargin", s.edgeMargin, Required.In(0.001, 1));
    f.Float("pickupReach", s.pickupReach, Required.In(0.001, 1));
    f.Float("blockDistance", s.blockDistance, Required.In(0, 1000));
    // Positions run from -1 to 1, so two racers are at most 2 apart, which is the top of this
    // range.
    f.Float("blockWidth", s.blockWidth, Required.In(0, 2));
    f.Float("passOffset", s.passOffset, Required.In(0, 2));
    f.Float("steeringGain", s.steeringGain, Required.In(0.001, 1000));
    f.Float("maxSteeringRate", s.maxSteeringRate, Required.In(0.001, 1000));
    f.Float("onLineTolerance", s.onLineTolerance, Required.In(0, 2));
    f.Float("pressInterval", s.pressInterval, Required.In(0, 60));
    f.Float("tubeChance", s.tubeChance, Required.In(0, 1));
    f.Float("ironTubeChance", s.ironTubeChance, Required.In(0, 1));
    f.Bool("isBuyingUpgrades", s.isBuyingUpgrades);
    f.Bool("isCheapestUpgradeFirst", s.isCheapestUpgradeFirst);
    f.Float("adUpgradeChance", s.adUpgradeChance, Required.In(0, 1));
    f.Float("doublePointsChance", s.doublePointsChance, Required.In(0, 1));
    if (const nlohmann::json* cards = f.Array("upgradeButtons", Required.AtMost(16))) {
        // The member starts with three default names; without this the file's names would queue up
        // behind them.
        s.upgradeButtons.clear();
        for (const nlohmann::json& card : *cards) {
            if (!card.is_string() || card.get<std::string>().empty()) {
                f.Fail("upgradeButtons", "holds an entry that is not a button's name");
                break;
            }
            // File order matters to BotUpgradeChooser: it breaks ties between equal prices, and
            // decides outright when isCheapestUpgradeFirst is off.
            s.upgradeButtons.push_back(card.get<std::string>());
        }
    }
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<BotSettings> BotSettings::Load() { return LoadRecord<BotSettings>(ResourceName); }
