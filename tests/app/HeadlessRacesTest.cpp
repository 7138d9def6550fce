// The splashdown executable as a player or a script runs it: `--headless --races N --json`
// plays N complete loops with the bot, prints one JSON object per race on its own line, keeps
// the progress in the data folder and exits 0; the same seed replays the same races.
#include "SplashdownProcess.h"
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

// The balance on the start menu before each race of a run from fresh progress: the bot passes the
// upgrade tutorial there, buying the boost's first level (500 points at the shipped base price),
// once a race is finished and the balance covers it.
struct UpgradeTutorialSpending {
    bool isBought = false;
    int BeforeRace(int balance, int finishedRaces) {
        constexpr int firstBoostPrice = 500;
        if (isBought || finishedRaces < 1 || balance < firstBoostPrice) return balance;
        isBought = true;
        return balance - firstBoostPrice;
    }
};

TEST(HeadlessRaces, TwoRacesAsJsonLinesThatTheirSeedReplays) {
    TempFolder first, second;
    const RunResult run = Splashdown("--headless --races 2 --json --seed 5 --data-dir " + first.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    int balance = 0;
    UpgradeTutorialSpending tutorial;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const auto json = nlohmann::json::parse(run.lines[i]);
        EXPECT_EQ(json.at("race"), static_cast<int>(i) + 1);
        for (const char* key : {"track", "level", "place", "racers", "points", "total_points"}) {
            EXPECT_TRUE(json.at(key).is_number_integer()) << key;
        }
        EXPECT_GT(json.at("seconds").get<double>(), 25);
        balance = tutorial.BeforeRace(balance, static_cast<int>(i)) + json.at("points").get<int>();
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
    const int startMenuBalance = UpgradeTutorialSpending().BeforeRace(before.at("total_points").get<int>(), 1);
    EXPECT_EQ(after.at("total_points"), startMenuBalance + after.at("points").get<int>());
    EXPECT_EQ(after.at("level"), before.at("level").get<int>() + (before.at("place").get<int>() <= 3 ? 1 : 0));
}

// A new player's first races: after the first one the bot is shown the upgrade tutorial as soon
// as its points cover the boost, buys through it, and the tutorial's four analytics steps go out.
TEST(HeadlessRaces, AFreshCareerPassesTheUpgradeTutorialWithItsFourAnalyticsSteps) {
    TempFolder folder;
    const RunResult run = Splashdown("--headless --races 5 --seed 3 --data-dir " + folder.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 5u);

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

}  // namespace
