// The shipped scoring tables and task pool, and the faults their readers catch: a pool in which
// some draw cannot complete, a task of a type nothing raises, a duplicate table row.
#include "engine/platform/Resources.h"
#include "progression/ScoreSettings.h"
#include "progression/ScoreTypeNames.h"
#include "progression/TaskPool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Maps each localization key to its English text; a repeated key keeps the last one. A failed load
// is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value, and the
// caller gets an empty map.
std::map<std::string, std::string> EnglishTexts() {
    std::map<std::string, std::string> texts;
    ResourceResult<nlohmann::json> json = Resources::LoadJson("Localization");
    EXPECT_TRUE(json) << json.Error;
    if (!json) return texts;
    for (const nlohmann::json& item : json.Value->at("Localization")) texts[item.at("Key")] = item.at("English");
    return texts;
}

TEST(ProgressionContentTest, TheShippedScoringPricesEveryRaceMomentAndCountsEveryRaisedType) {
    const std::optional<ScoreSettings> settings = ScoreSettings::Load();
    ASSERT_TRUE(settings);
    std::set<PointType> points;
    for (const Point& p : settings->pointsSetup) {
        points.insert(p.PointType);
        EXPECT_GT(p.PointAmount, 0) << ToString(p.PointType);
    }
    // The set drops repeats, so this counts distinct types, not rows.
    EXPECT_EQ(points.size(), 5u) << "every moment the racer body raises earns points";
    std::set<TrophyType> counted;
    for (const Trophy& t : settings->trophiesSetup) counted.insert(t.TrophyType);
    // Each of these types needs a row in the trophy table; rows for further types do not fail the
    // test.
    for (TrophyType raised : {TrophyType::WaterRamp, TrophyType::SpeedBooster, TrophyType::PassOpponent,
                              TrophyType::JumpOverOpponent, TrophyType::BackBump, TrophyType::FirstPlace,
                              TrophyType::SecondPlace, TrophyType::ThirdPlace}) {
        EXPECT_TRUE(counted.count(raised)) << ToString(raised);
    }
}

TEST(ProgressionContentTest, TheShippedPoolCoversTheRaceAndHasALocalizedTextForEveryTask) {
    const std::optional<TaskPool> pool = TaskPool::Load();
    ASSERT_TRUE(pool);
    std::map<TaskDifficulty, int> perDifficulty;
    std::set<TrophyType> types;
    const std::map<std::string, std::string> english = EnglishTexts();
    for (const Task& t : pool->tasks) {
        ++perDifficulty[t.Difficulty];
        types.insert(t.TrophyType);
        // ASSERT rather than EXPECT: at() below would throw on a missing key.
        ASSERT_TRUE(english.count(t.LocalizationKey)) << t.Description;
        // The shown text is the localized one with the target in place of "{X}".
        std::string shown = english.at(t.LocalizationKey);
        // Replaces the first placeholder only, three characters long: with Max 3, "Hit {X} ramps"
        // becomes "Hit 3 ramps". A text without it is compared as it stands.
        if (const size_t x = shown.find("{X}"); x != std::string::npos) shown.replace(x, 3, std::to_string(t.Max));
        EXPECT_EQ(shown, t.Description) << "the description says what the player reads";
    }
    for (TaskDifficulty d : {TaskDifficulty::Easy, TaskDifficulty::Medium, TaskDifficulty::Hard}) {
        // operator[] gives 0 for a difficulty that no task has, so an absent one fails this check
        // like a short one.
        EXPECT_GE(perDifficulty[d], 5) << ToString(d);
    }
    // The trophy types checked in the scoring table above, and PointAmount, which a task may also
    // count.
    for (TrophyType raised : {TrophyType::WaterRamp, TrophyType::SpeedBooster, TrophyType::PassOpponent,
                              TrophyType::JumpOverOpponent, TrophyType::BackBump, TrophyType::FirstPlace,
                              TrophyType::SecondPlace, TrophyType::ThirdPlace, TrophyType::PointAmount}) {
        EXPECT_TRUE(types.count(raised)) << ToString(raised);
    }
}

// Builds a pool whose tasks differ only in difficulty and type, so that a rejection can be traced
// to those two. Both are passed as text, which lets a case use a type name the reader does not
// know.
nlohmann::json PoolJson(std::initializer_list<std::pair<const char*, const char*>> tasks) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [difficulty, type] : tasks) {
        list.push_back({{"Description", "A task"},
                        {"LocalizationKey", "TaskWaterRamp"},
                        {"TrophyType", type},
                        {"Difficulty", difficulty},
                        {"Max", 3},
                        {"TrophyCount", 2}});
    }
    return {{"tasks", list}};
}

// A draw takes an easy task, a medium one of another type and a hard one of a third type, and a
// single dead end is enough to reject the pool. In the third case, drawing the easy BackBump
// leaves only a medium BackBump. In the fourth, WaterRamp then BackBump would work, but WaterRamp
// then the medium FirstPlace leaves no hard task of a third type.
TEST(ProgressionContentTest, APoolInWhichSomeDrawCannotCompleteIsRejected) {
    const struct {
        nlohmann::json json;
        const char* fault;  // empty: accepted
    } cases[] = {
        {PoolJson({{"Easy", "WaterRamp"}, {"Medium", "BackBump"}, {"Hard", "FirstPlace"}}), ""},
        {PoolJson({{"Medium", "BackBump"}, {"Hard", "FirstPlace"}}), "has no easy task"},
        {PoolJson({{"Easy", "WaterRamp"}, {"Easy", "BackBump"}, {"Medium", "BackBump"}, {"Hard", "FirstPlace"}}),
         "has no medium task of another type"},
        {PoolJson({{"Easy", "WaterRamp"}, {"Medium", "BackBump"}, {"Medium", "FirstPlace"}, {"Hard", "FirstPlace"}}),
         "has no hard task of a third type"},
        {PoolJson({{"Easy", "WaterRamp"}, {"Medium", "HitOpponent"}, {"Hard", "FirstPlace"}}), "is never raised"},
        {PoolJson({{"Easy", "Ramp"}, {"Medium", "BackBump"}, {"Hard", "FirstPlace"}}), "not a known type"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<TaskPool> pool = TaskPool::FromJson(c.json, error);
        EXPECT_EQ(pool.has_value(), std::string(c.fault).empty()) << error;
        // An empty fault is found at position 0 of any text, so for the accepted pool this holds
        // by itself and the check above does the work.
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(ProgressionContentTest, ScoringTablesRejectDuplicateRowsAndAMissingPlaceRow) {
    ResourceResult<nlohmann::json> shipped = Resources::LoadJson("scoring");
    ASSERT_TRUE(shipped) << shipped.Error;
    // Both faulty tables are copies of the shipped one with a single change, so that the rest of
    // the table still reads and the error comes from that change.
    nlohmann::json duplicate = *shipped.Value;
    // Counts on the shipped table having a WaterRamp row already, which makes this one the second
    // of its type.
    duplicate["pointsSetup"].push_back({{"PointType", "WaterRamp"}, {"PointAmount", 1}});
    nlohmann::json noPlace = *shipped.Value;
    // A reference into the copy, so erasing here changes noPlace itself. remove_if only moves the
    // kept rows forward; erase then drops the tail.
    auto& rows = noPlace["trophiesSetup"];
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& r) { return r["TrophyType"] == "SecondPlace"; }),
               rows.end());
    std::string error;
    EXPECT_FALSE(ScoreSettings::FromJson(duplicate, error));
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;
    // Emptied so that the text searched below comes from the second read alone.
    error.clear();
    EXPECT_FALSE(ScoreSettings::FromJson(noPlace, error));
    EXPECT_NE(error.find("needs a row for SecondPlace"), std::string::npos) << error;
}

}  // namespace
