// progression/UpgradeSettings.h — the upgrades' tuning (settings/upgrades.json): the object names
// of the three upgrade views (sent with every purchase), the price growth, the multiplier steps,
// the highest level and the reminder's requirement. The base price is in GameSettings.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>

struct UpgradeSettings {
    std::array<std::string, 3> upgradeViewNames{"SpeedUpgradeView", "BoostUpgradeView", "PointsUpgradeView"};
    float upgradePriceRate = 0.02f;
    float speedUpgradeIncreaseRate = 0.01f;
    float boostUpgradeIncreaseRate = 0.02f;
    float pointsUpgradeIncreaseRate = 0.05f;
    int maxUpgradeLevel = 100;
    int showUpgradeReminderRequirement = 1;

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<UpgradeSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/upgrades from the content folder; nothing after logging one line.
    static std::optional<UpgradeSettings> Load();
};
