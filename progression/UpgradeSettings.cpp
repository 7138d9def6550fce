// progression/UpgradeSettings.cpp — reading the upgrades' tuning.
#include "progression/UpgradeSettings.h"

#include "engine/platform/FieldReader.h"

namespace {

// Turns the upgrades' record into an UpgradeSettings value, or into nothing plus an error text.
// Load passes the resource name to LoadRecord, and FromJson uses the same name to open its error
// texts with the record's path. One FieldReader takes in the numbers with their ranges and a
// single Ok() judges them together. The view names are checked by hand after that, entry by entry.
constexpr const char* ResourceName = "settings/upgrades";

}  // namespace

std::optional<UpgradeSettings> UpgradeSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"upgradeViewNames", "upgradePriceRate", "speedUpgradeIncreaseRate", "boostUpgradeIncreaseRate",
                 "pointsUpgradeIncreaseRate", "maxUpgradeLevel", "showUpgradeReminderRequirement"});
    UpgradeSettings s;
    const nlohmann::json* names = f.Array("upgradeViewNames", Required.AtMost(s.upgradeViewNames.size()));
    // Rates are shares of the base value per level; at the highest level and rate a price or a
    // multiplier stays far inside the range of the stored integers.
    f.Float("upgradePriceRate", s.upgradePriceRate, Required.In(0, 10));
    f.Float("speedUpgradeIncreaseRate", s.speedUpgradeIncreaseRate, Required.In(0, 10));
    f.Float("boostUpgradeIncreaseRate", s.boostUpgradeIncreaseRate, Required.In(0, 10));
    f.Float("pointsUpgradeIncreaseRate", s.pointsUpgradeIncreaseRate, Required.In(0, 10));
    f.Int("maxUpgradeLevel", s.maxUpgradeLevel, Required.In(1, 1000));
    f.Int("showUpgradeReminderRequirement", s.showUpgradeReminderRequirement, Required.In(0, 1000));
    // The names pointer is dereferenced right below, so this return has to stay ahead of it.
    if (!f.Ok()) return std::nullopt;
    // AtMost caps the list at three entries but does not ask for three: a list of two gets as far
    // as this line and is refused here.
    if (names->size() != s.upgradeViewNames.size()) {
        f.Fail("upgradeViewNames", "must name the speed, boost and points views");
        return std::nullopt;
    }
    for (size_t i = 0; i < names->size(); ++i) {
        const nlohmann::json& name = (*names)[i];
        if (!name.is_string() || name.get<std::string>().empty()) {
            f.Fail("upgradeViewNames", "holds an entry that is not a name");
            return std::nullopt;
        }
        s.upgradeViewNames[i] = name.get<std::string>();
    }
    return s;
}

std::optional<UpgradeSettings> UpgradeSettings::Load() { return LoadRecord<UpgradeSettings>(ResourceName); }
