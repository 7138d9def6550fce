// The shipped text table against what the game asks of it: every key of every localized
// label on the screens, the results' outcome lines and tips, and the tutorial's keys, with
// all four languages written and task placeholders kept in each.
#include "ScreensTestSupport.h"

#include "engine/platform/Resources.h"
#include "screens/LocalizationText.h"
#include "scenes/wiring/GameContent.h"
#include "screens/ScoreView.h"
#include "screens/UpgradeTutorialLocalizationText.h"

#include <map>
#include <set>

namespace {

struct Entry {
    std::map<std::string, std::string> texts;  // by language
};

std::map<std::string, Entry> ShippedTable() {
    std::map<std::string, Entry> table;
    ResourceResult<nlohmann::json> json = Resources::LoadJson("Localization");
    EXPECT_TRUE(json) << json.Error;
    if (!json) return table;
    for (const nlohmann::json& item : json.Value->at("Localization")) {
        const std::string key = item.value("Key", "");
        EXPECT_FALSE(table.count(key)) << key << " appears twice";
        Entry& entry = table[key];
        for (const char* language : {"English", "Japanese", "Korean", "Chinese"}) {
            entry.texts[language] = item.contains(language) && item[language].is_string() ? item[language].get<std::string>() : "";
        }
    }
    return table;
}

}  // namespace

TEST_F(ScreensTest, EveryKeyTheGameAsksForIsInTheTextTableInEveryLanguage) {
    Load();
    std::set<std::string> asked;
    for (LocalizationText* text : Object::FindObjectsByType<LocalizationText>(true)) {
        if (!dynamic_cast<UpgradeTutorialLocalizationText*>(text)) asked.insert(text->key);
    }
    ScoreView* results = Object::FindFirstObjectByType<ScoreView>(true);
    asked.insert(results->tipsKeys.begin(), results->tipsKeys.end());
    asked.insert({ScoreView::finishedKey, ScoreView::newLevelUnlockedKey, ScoreView::playerNameKey});
    // The tutorial's: its tips and the upgrade tutorial's list.
    asked.insert({"Reach1Place", GameContent::Tutorial().upgradeTipText});
    asked.insert(UpgradeTutorialLocalizationText::lineKeys.begin(), UpgradeTutorialLocalizationText::lineKeys.end());
    ASSERT_GT(asked.size(), 20u) << "the screens carry their labels";

    const std::map<std::string, Entry> table = ShippedTable();
    for (const std::string& key : asked) {
        EXPECT_TRUE(table.count(key)) << "missing key " << key;
    }
    for (const auto& [key, entry] : table) {
        const bool placeholder = entry.texts.at("English").find("{X}") != std::string::npos;
        for (const auto& [language, text] : entry.texts) {
            EXPECT_FALSE(text.empty()) << key << " has no " << language << " text";
            EXPECT_EQ(text.find("{X}") != std::string::npos, placeholder) << key << " in " << language;
        }
    }
    EXPECT_EQ(table.at("Tip1").texts.at("English"), "Reach 1st place to unlock a new level");
    EXPECT_EQ(table.at("NewLevelUnlocked").texts.at("English"), "New level unlocked!");
}
