// screens/TutorialSettings.cpp — reading the tutorial's tuning.
#include "screens/TutorialSettings.h"

#include "engine/platform/FieldReader.h"
#include "progression/UpgradeController.h"

namespace {

// Turns the tutorial's JSON record into a TutorialSettings. Load passes the resource name to
// LoadRecord, and FromJson reads each field through one FieldReader, whose messages start with the
// resource's path.
constexpr const char* ResourceName = "settings/tutorial";

}  // namespace

std::optional<TutorialSettings> TutorialSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    // A new setting needs its key in this list as well as a read of its own below.
    f.OnlyKnown({"movementTutorialFinishNodeIndex", "tipTutorialFinishNodeIndex", "tipTutorialRaceAmount",
                 "upgradeTutorialRaceRequirement", "upgradeTutorialUpgradeIndex", "upgradeTipText"});
    TutorialSettings s;
    // Node indices lie on a track (the player's start node keeps to the same bound); race counts
    // are compared with the stored race count.
    f.Int("movementTutorialFinishNodeIndex", s.movementTutorialFinishNodeIndex, Required.In(0, 100000));
    f.Int("tipTutorialFinishNodeIndex", s.tipTutorialFinishNodeIndex, Required.In(0, 100000));
    f.Int("tipTutorialRaceAmount", s.tipTutorialRaceAmount, Required.In(0, 100000));
    f.Int("upgradeTutorialRaceRequirement", s.upgradeTutorialRaceRequirement, Required.In(0, 100000));
    // The highest index allowed is one below the upgrade count, so the value can index an upgrade
    // directly.
    f.Int("upgradeTutorialUpgradeIndex", s.upgradeTutorialUpgradeIndex, Required.In(0, UpgradeController::UpgradeCount - 1));
    f.String("upgradeTipText", s.upgradeTipText);
    // One test covers all the reads above, so a partly filled record never leaves this function.
    if (!f.Ok()) return std::nullopt;
    if (s.upgradeTipText.empty()) {
        f.Fail("upgradeTipText", "must name a text of the text table");
        return std::nullopt;
    }
    return s;
}

std::optional<TutorialSettings> TutorialSettings::Load() { return LoadRecord<TutorialSettings>(ResourceName); }
