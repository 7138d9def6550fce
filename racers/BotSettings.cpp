// racers/BotSettings.cpp — reading the autopilot's driving style.
#include "racers/BotSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

namespace {

constexpr const char* ResourceName = "settings/bot";

}  // namespace

std::optional<BotSettings> BotSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"lookAheadNodes", "holdLineNodes", "pickupChance", "edgeMargin", "pickupReach", "blockDistance",
                 "blockWidth", "passOffset", "steeringGain", "maxSteeringRate", "onLineTolerance", "pressInterval",
                 "tubeChance", "ironTubeChance", "isBuyingUpgrades", "upgradeButtons", "isCheapestUpgradeFirst",
                 "adUpgradeChance", "doublePointsChance"});
    BotSettings s;
    f.Int("lookAheadNodes", s.lookAheadNodes);
    f.Int("holdLineNodes", s.holdLineNodes);
    f.Float("pickupChance", s.pickupChance);
    f.Float("edgeMargin", s.edgeMargin);
    f.Float("pickupReach", s.pickupReach);
    f.Float("blockDistance", s.blockDistance);
    f.Float("blockWidth", s.blockWidth);
    f.Float("passOffset", s.passOffset);
    f.Float("steeringGain", s.steeringGain);
    f.Float("maxSteeringRate", s.maxSteeringRate);
    f.Float("onLineTolerance", s.onLineTolerance);
    f.Float("pressInterval", s.pressInterval);
    f.Float("tubeChance", s.tubeChance);
    f.Float("ironTubeChance", s.ironTubeChance);
    f.Bool("isBuyingUpgrades", s.isBuyingUpgrades);
    f.Bool("isCheapestUpgradeFirst", s.isCheapestUpgradeFirst);
    f.Float("adUpgradeChance", s.adUpgradeChance);
    f.Float("doublePointsChance", s.doublePointsChance);
    if (const nlohmann::json* cards = f.Array("upgradeButtons")) {
        s.upgradeButtons.clear();
        for (const nlohmann::json& card : *cards) {
            if (!card.is_string() || card.get<std::string>().empty()) {
                f.Fail("upgradeButtons", "holds an entry that is not a button's name");
                break;
            }
            s.upgradeButtons.push_back(card.get<std::string>());
        }
    }
    if (!f.Ok()) return std::nullopt;
    if (s.lookAheadNodes < 1) f.Fail("lookAheadNodes", "must be 1 or more");
    else if (s.holdLineNodes < 0) f.Fail("holdLineNodes", "must be 0 or more");
    else if (!(s.pickupChance >= 0 && s.pickupChance <= 1)) f.Fail("pickupChance", "must lie in 0 ... 1");
    else if (!(s.edgeMargin > 0 && s.edgeMargin <= 1)) f.Fail("edgeMargin", "must lie above 0 and at most 1");
    else if (!(s.pickupReach > 0 && s.pickupReach <= 1)) f.Fail("pickupReach", "must lie above 0 and at most 1");
    else if (!(s.steeringGain > 0)) f.Fail("steeringGain", "must be above 0");
    else if (!(s.maxSteeringRate > 0)) f.Fail("maxSteeringRate", "must be above 0");
    else if (!(s.pressInterval >= 0)) f.Fail("pressInterval", "must be 0 or more");
    else if (!(s.tubeChance >= 0 && s.tubeChance <= 1)) f.Fail("tubeChance", "must lie in 0 ... 1");
    else if (!(s.ironTubeChance >= 0 && s.ironTubeChance <= 1)) f.Fail("ironTubeChance", "must lie in 0 ... 1");
    else if (!(s.adUpgradeChance >= 0 && s.adUpgradeChance <= 1)) f.Fail("adUpgradeChance", "must lie in 0 ... 1");
    else if (!(s.doublePointsChance >= 0 && s.doublePointsChance <= 1)) f.Fail("doublePointsChance", "must lie in 0 ... 1");
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<BotSettings> BotSettings::Load() { return LoadRecord<BotSettings>(ResourceName); }
