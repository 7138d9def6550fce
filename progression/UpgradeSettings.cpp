// progression/UpgradeSettings.cpp — reading the upgrades' tuning.
#include "progression/UpgradeSettings.h"

#include "engine/platform/FieldReader.h"

namespace {

constexpr const char* ResourceName = "settings/upgrades";

}  // namespace

std::optional<UpgradeSettings> UpgradeSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"upgradeViewNames", "upgradePriceRate", "speedUpgradeIncreaseRate", "boostUpgradeIncreaseRate",
                 "pointsUpgradeIncreaseRate", "maxUpgradeLevel", "showUpgradeReminderRequirement"});
    UpgradeSettings s;
    const nlohmann::json* names = f.Array("upgradeViewNames");
    f.Float("upgradePriceRate", s.upgradePriceRate);
    f.Float("speedUpgradeIncreaseRate", s.speedUpgradeIncreaseRate);
    f.Float("boostUpgradeIncreaseRate", s.boostUpgradeIncreaseRate);
    f.Float("pointsUpgradeIncreaseRate", s.pointsUpgradeIncreaseRate);
    f.Int("maxUpgradeLevel", s.maxUpgradeLevel);
    f.Int("showUpgradeReminderRequirement", s.showUpgradeReminderRequirement);
    if (!f.Ok()) return std::nullopt;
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
    if (s.maxUpgradeLevel < 1) {
        f.Fail("maxUpgradeLevel", "must be at least 1");
        return std::nullopt;
    }
    return s;
}

std::optional<UpgradeSettings> UpgradeSettings::Load() { return LoadRecord<UpgradeSettings>(ResourceName); }
