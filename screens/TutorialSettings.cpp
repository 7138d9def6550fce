// screens/TutorialSettings.cpp — reading the tutorial's tuning.
#include "screens/TutorialSettings.h"

#include "engine/platform/FieldReader.h"
#include "progression/UpgradeController.h"

namespace {

constexpr const char* ResourceName = "settings/tutorial";

}  // namespace

std::optional<TutorialSettings> TutorialSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"movementTutorialFinishNodeIndex", "tipTutorialFinishNodeIndex", "tipTutorialRaceAmount",
                 "upgradeTutorialRaceRequirement", "upgradeTutorialUpgradeIndex", "upgradeTipText"});
    TutorialSettings s;
    f.Int("movementTutorialFinishNodeIndex", s.movementTutorialFinishNodeIndex);
    f.Int("tipTutorialFinishNodeIndex", s.tipTutorialFinishNodeIndex);
    f.Int("tipTutorialRaceAmount", s.tipTutorialRaceAmount);
    f.Int("upgradeTutorialRaceRequirement", s.upgradeTutorialRaceRequirement);
    f.Int("upgradeTutorialUpgradeIndex", s.upgradeTutorialUpgradeIndex);
    f.String("upgradeTipText", s.upgradeTipText);
    if (!f.Ok()) return std::nullopt;
    for (const auto& [key, value] : {std::pair{"movementTutorialFinishNodeIndex", s.movementTutorialFinishNodeIndex},
                                     std::pair{"tipTutorialFinishNodeIndex", s.tipTutorialFinishNodeIndex},
                                     std::pair{"tipTutorialRaceAmount", s.tipTutorialRaceAmount},
                                     std::pair{"upgradeTutorialRaceRequirement", s.upgradeTutorialRaceRequirement}}) {
        if (value < 0) {
            f.Fail(key, "must not be negative");
            return std::nullopt;
        }
    }
    if (s.upgradeTutorialUpgradeIndex < 0 || s.upgradeTutorialUpgradeIndex >= UpgradeController::UpgradeCount) {
        f.Fail("upgradeTutorialUpgradeIndex", "must be 0 (speed), 1 (boost) or 2 (points)");
        return std::nullopt;
    }
    if (s.upgradeTipText.empty()) {
        f.Fail("upgradeTipText", "must name a text of the text table");
        return std::nullopt;
    }
    return s;
}

std::optional<TutorialSettings> TutorialSettings::Load() { return LoadRecord<TutorialSettings>(ResourceName); }
