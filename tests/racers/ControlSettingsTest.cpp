// The player control's and the bot's content: the shipped files load, and a faulty file names
// the field and the file.
#include "engine/platform/Resources.h"
#include "racers/BotSettings.h"
#include "racers/PlayerControllerSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One fault to put into a valid file: the field to change, its new value, and the text that the
// error must contain.
struct Case {
    const char* field;
    nlohmann::json value;  // null removes the field
    const char* message;
};

// The shipped file must parse as it is, which gives a valid starting point; each case then changes
// one field, so the refusal can only be due to that field. The error is searched for both the
// case's message and the file name.
template <class Record>
void ExpectFaultsNamed(const char* resource, const char* file, const std::vector<Case>& cases) {
    ResourceResult<nlohmann::json> shipped = Resources::LoadJson(resource);
    // Stops the function on a failed load, since the lines below dereference the loaded value.
    ASSERT_TRUE(shipped) << shipped.Error;
    std::string error;
    EXPECT_TRUE(Record::FromJson(*shipped.Value, error)) << error;
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from adding up.
        nlohmann::json json = *shipped.Value;
        if (c.value.is_null()) json.erase(c.field);
        else json[c.field] = c.value;
        // Text left from the previous case could otherwise satisfy the searches below.
        error.clear();
        EXPECT_FALSE(Record::FromJson(json, error)) << c.field;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}

// Messages that end at the colon check only which field is named and leave the reason open. The
// range cases sit just beyond a limit or on an excluded zero: a keySteeringSpeed of 0 falls below
// 0.001, while a pickupChance of 1.5 exceeds 1.
TEST(ControlSettings, TheShippedFilesLoadAndFaultyOnesNameTheField) {
    ExpectFaultsNamed<PlayerControllerSettings>("settings/player_controller", "player_controller.json",
                                                {{"playerInitialNodeIndex", nullptr, "playerInitialNodeIndex: is missing"},
                                                 {"playerInitialNodeIndex", -1, "playerInitialNodeIndex: -1 is outside 0 to 100000"},
                                                 {"keySteeringSpeed", 0, "keySteeringSpeed: 0 is outside 0.001 to 100"},
                                                 {"positionCheckDelay", "soon", "positionCheckDelay:"},
                                                 {"startOffset", 1, "startOffset:"}});
    ExpectFaultsNamed<BotSettings>("settings/bot", "bot.json",
                                   {{"pickupChance", 1.5, "pickupChance: 1.5 is outside 0 to 1"},
                                    {"edgeMargin", 0, "edgeMargin: 0 is outside 0.001 to 1"},
                                    {"lookAheadNodes", nullptr, "lookAheadNodes: is missing"},
                                    {"steerGain", 3, "steerGain:"},
                                    {"doublePointsChance", -0.1, "doublePointsChance: -0.1 is outside 0 to 1"},
                                    {"adUpgradeChance", 2, "adUpgradeChance: 2 is outside 0 to 1"},
                                    {"upgradeButtons", nlohmann::json::array({"SpeedUpgradeViewButton", 3}),
                                     "upgradeButtons: holds an entry that is not a button's name"},
                                    {"isBuyingUpgrades", "yes", "isBuyingUpgrades:"}});
}

}  // namespace
