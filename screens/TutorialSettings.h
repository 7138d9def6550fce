// screens/TutorialSettings.h — the tutorial's tuning (settings/tutorial.json): where on the slide
// the steering hint and the tip end, the race counts that decide the tip's text and when the
// upgrade tutorial comes, the upgrade it points at, and the text table's key of the upgrade nudge.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct TutorialSettings {
    int movementTutorialFinishNodeIndex = 55;  // used when no track controller is loaded
    int tipTutorialFinishNodeIndex = 110;
    int tipTutorialRaceAmount = 3;
    int upgradeTutorialRaceRequirement = 1;
    int upgradeTutorialUpgradeIndex = 1;  // 0 speed, 1 boost, 2 points
    std::string upgradeTipText = "UpgradeTip";

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<TutorialSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/tutorial from the content folder; nothing after logging one line.
    static std::optional<TutorialSettings> Load();
};
