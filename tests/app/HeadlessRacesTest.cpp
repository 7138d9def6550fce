// The splashdown executable as a player or a script runs it: `--headless --races N --json`
// plays N complete loops with the bot, prints one JSON object per race on its own line, keeps
// the progress in the data folder and exits 0; the same seed replays the same races.
#include "SplashdownProcess.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Preferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using RunResult = SplashdownRun;

// Standard output line by line; the log goes to standard error and is dropped.
RunResult Splashdown(const std::string& arguments) { return RunSplashdown(arguments, " 2>/dev/null"); }

// Where a run with --hours-per-race left the game's clock in this folder's store.
DateTime StoredClock(const TempFolder& folder) {
    if (!Preferences::Open(folder.Path())) return {};
    const std::optional<DateTime> at = DateTime::ParseTicks(Preferences::GetString("SimulatedClockTicks"));
    Preferences::Close();
    return at.value_or(DateTime());
}

TEST(HeadlessRaces, TwoRacesAsJsonLinesThatTheirSeedReplays) {
    TempFolder first, second;
    const RunResult run = Splashdown("--headless --races 2 --json --seed 5 --data-dir " + first.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    int balance = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const auto json = nlohmann::json::parse(run.lines[i]);
        EXPECT_EQ(json.at("race"), static_cast<int>(i) + 1);
        for (const char* key : {"track", "level", "place", "racers", "points", "total_points", "total_trophies", "skin",
                                "points_spent", "trophies_spent", "day"}) {
            EXPECT_TRUE(json.at(key).is_number_integer()) << key;
        }
        EXPECT_EQ(json.at("upgrades").size(), 3u);
        EXPECT_EQ(json.at("skins").at(0), 0) << "the first skin is everyone's";
        EXPECT_GT(json.at("seconds").get<double>(), 25);
        balance += json.at("points").get<int>() - json.at("points_spent").get<int>();
        EXPECT_EQ(json.at("total_points"), balance);
    }
    EXPECT_TRUE(std::filesystem::exists(first / "prefs.sqlite3"));

    const RunResult again = Splashdown("--headless --races 2 --json --seed 5 --data-dir " + second.Path().string());
    EXPECT_EQ(again.lines, run.lines);
}

TEST(HeadlessRaces, ProgressCarriesOverToTheNextRun) {
    TempFolder folder;
    const RunResult one = Splashdown("--headless --races 1 --json --seed 9 --data-dir " + folder.Path().string());
    const RunResult two = Splashdown("--headless --races 1 --json --seed 9 --data-dir " + folder.Path().string());
    ASSERT_EQ(one.lines.size(), 1u);
    ASSERT_EQ(two.lines.size(), 1u);
    const auto before = nlohmann::json::parse(one.lines[0]);
    const auto after = nlohmann::json::parse(two.lines[0]);
    EXPECT_EQ(after.at("total_points"),
              before.at("total_points").get<int>() + after.at("points").get<int>() - after.at("points_spent").get<int>());
    EXPECT_EQ(after.at("level"), before.at("level").get<int>() + (before.at("place").get<int>() <= 3 ? 1 : 0));
}

// A new player's first races: after the first one the bot is shown the upgrade tutorial as soon
// as its points cover the boost, buys through it, and the tutorial's four analytics steps go out.
TEST(HeadlessRaces, AFreshCareerPassesTheUpgradeTutorialWithItsFourAnalyticsSteps) {
    TempFolder folder;
    const RunResult run = Splashdown("--headless --races 8 --seed 3 --data-dir " + folder.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 8u);

    std::vector<int> steps;
    std::ifstream analytics(folder / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json.at("event") == "tutorialScheme") steps.push_back(json.at("parameters").at("stepNumber").get<int>());
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 1) << "the first race ended";
    std::vector<int> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4})) << "each step once";
    EXPECT_LT(std::find(steps.begin(), steps.end(), 2), std::find(steps.begin(), steps.end(), 3)) << "shown, then bought";

    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_EQ(Preferences::GetInt("IsTutorialPassed"), 1);
    EXPECT_EQ(Preferences::GetInt("UpgradeBoostLevel"), 2);
    Preferences::Close();
}

// The first run of a new install takes part in the A/B test or leaves it for good, with the
// group the decision service gave (or "control") kept for the next start.
TEST(HeadlessRaces, AFreshFolderEndsItsFirstRunInOrOutOfTheABTestWithItsGroupStored) {
    for (const char* seed : {"3", "4", "5"}) {
        TempFolder folder;
        ASSERT_EQ(Splashdown(std::string("--headless --races 1 --seed ") + seed + " --data-dir " + folder.Path().string()).exitCode, 0);
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        const std::string state = Preferences::GetString("Update1_easyDifficulty_state");
        const std::string group = Preferences::GetString("Update1_easyDifficulty_group");
        Preferences::Close();
        EXPECT_TRUE(state == "Included" || state == "Excluded") << seed << ": " << state;
        EXPECT_TRUE(group == "control" || group == "Update1_defaultDifficultyA" || group == "Update1_easyDifficultyB")
            << seed << ": " << group;
        if (group == "control") {
            EXPECT_EQ(state, "Excluded");
        }
    }
}

TEST(HeadlessRaces, HoursPerRaceMoveTheGamesClockSoThatRacesFallOnLaterDaysAndReplay) {
    TempFolder first, second;
    const std::string options = "--headless --races 4 --hours-per-race 8 --json --seed 12 --data-dir ";
    const RunResult run = Splashdown(options + first.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    std::vector<int> days;
    for (const std::string& line : run.lines) days.push_back(nlohmann::json::parse(line).at("day"));
    EXPECT_EQ(days, (std::vector<int>{0, 0, 0, 1})) << "from 10:00, 8 hours a race";
    EXPECT_EQ(Splashdown(options + second.Path().string()).lines, run.lines) << "byte for byte";

    // A later run on the same progress goes on from where the clock stood, not back to today.
    const TimeSpan afterFirst = StoredClock(first) - StoredClock(second);
    EXPECT_EQ(afterFirst, TimeSpan()) << "both runs started at 10:00 today";
    const RunResult later = Splashdown("--headless --races 1 --hours-per-race 8 --json --seed 12 --data-dir " + first.Path().string());
    ASSERT_EQ(later.lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(later.lines[0]).at("day"), 0) << "days count from the run's own start";
    EXPECT_EQ(StoredClock(first) - StoredClock(second), TimeSpan::FromHours(8));
}

// Twenty days of a player's career from a fresh folder: the bot passes the upgrade tutorial, buys
// upgrades as it goes and a skin in the shop besides the reward skin, the day's tasks are drawn
// anew as the days pass, paying more trophies than one set could, and no balance goes below 0.
TEST(HeadlessRaces, ASixtyRaceCareerBuysUpgradesAndASkinAndRedrawsTheTasks) {
    TempFolder folder;
    const RunResult run = Splashdown("--headless --races 60 --hours-per-race 8 --json --seed 21 --data-dir " + folder.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 60u);
    const auto last = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(last.at("day"), 19);
    int bought = -3, spent = 0, trophiesSpent = 0, lowest = 0;
    for (const int level : last.at("upgrades")) bought += level;
    for (const std::string& line : run.lines) {
        const auto json = nlohmann::json::parse(line);
        spent += json.at("points_spent").get<int>();
        trophiesSpent += json.at("trophies_spent").get<int>();
        lowest = std::min({lowest, json.at("total_points").get<int>(), json.at("total_trophies").get<int>()});
    }
    EXPECT_GE(bought, 4) << "the tutorial's boost and three more";
    EXPECT_GT(spent, 0);
    EXPECT_EQ(lowest, 0);

    ASSERT_TRUE(Preferences::Open(folder.Path()));
    const std::optional<DateTime> clock = DateTime::ParseTicks(Preferences::GetString("SimulatedClockTicks"));
    const std::optional<DateTime> draw = DateTime::ParseTicks(Preferences::GetString("LastTaskDate"));
    const bool isTutorialPassed = Preferences::GetInt("IsTutorialPassed") == 1;
    const bool hasRewardSkin = Preferences::GetInt("DailySkinUsed") == 1;
    Preferences::Close();
    ASSERT_TRUE(clock && draw);
    EXPECT_LE(*clock - *draw, TimeSpan::FromHours(32)) << "the last set was drawn on the career's last days";
    EXPECT_TRUE(isTutorialPassed);
    const int skinsBought = static_cast<int>(last.at("skins").size()) - 1 - (hasRewardSkin ? 1 : 0);
    EXPECT_GE(skinsBought, 1) << "a skin from the shop besides the first and the reward skin";
    EXPECT_GE(trophiesSpent, 100) << "at the shipped price of a skin";
    constexpr int wholeSetPays = 5 + 10 + 20;  // the easy, medium and hard tasks' trophies
    EXPECT_GT(last.at("total_trophies").get<int>() + trophiesSpent, wholeSetPays) << "more than one day's three tasks pay";
}

}  // namespace
