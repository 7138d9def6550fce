// The results: the rows with their 5 % steps, the outcome, the podium count-up, the
// double-points popup and the one payment of the race points.
#include "ScreensTestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "save/SaveController.h"
#include "screens/ScoreDoubleView.h"
#include "screens/ScoreView.h"
#include "screens/UIParticleSystem.h"

#include <gmock/gmock.h>

#include <map>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

ScoreView& Results() { return *Object::FindFirstObjectByType<ScoreView>(true); }
ScoreDoubleView& DoublePopup() { return *Object::FindFirstObjectByType<ScoreDoubleView>(true); }

// Texts in leaderBoardElements order, top row first. "name" picks the names and anything else the
// scores, read as displayed, so a count-up under way shows its current number.
std::vector<std::string> RowTexts(const char* part) {
    std::vector<std::string> texts;
    for (const LeaderBoardElement& row : Results().leaderBoardElements) {
        const Ref<Text>& text = std::string(part) == "name" ? row.NameText : row.ScoreText;
        texts.push_back(text->GetText());
    }
    return texts;
}

}  // namespace

TEST(ScoreViewRows, FivePercentPerPlaceAheadOrBehindTruncated) {
    struct Case {
        int points, playerRow;
        std::vector<int> rows;
    };
    // A row's points are the player's plus 5 % for each row above the player's, or minus 5 % for
    // each below, with the fraction dropped. With 37 points in row 0, row 1 gets 37 * 0.95 =
    // 35.15, so 35, and row 7 gets 37 * 0.65 = 24.05, so 24. playerRow counts from 0.
    const Case cases[] = {
        {100, 3, {115, 110, 105, 100, 95, 90, 85, 80}},
        {37, 0, {37, 35, 33, 31, 29, 27, 25, 24}},
        {7, 2, {7, 7, 7, 6, 6, 5, 5, 5}},
        {0, 4, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> rows;
        for (int i = 0; i < 8; ++i) rows.push_back(ScoreView::RowPoints(c.points, c.playerRow, i));
        EXPECT_THAT(rows, ElementsAreArray(c.rows)) << c.points << " points in row " << c.playerRow;
    }
}

TEST_F(ScreensTest, TheRowsNameTheFinishingOrderAndOnlyThePodiumCountsUp) {
    score.position = 5;
    score.raceOver = true;
    score.nonMultiplied = 100;
    race.Field(4);
    Reach(GameState::Score);
    EXPECT_THAT(RowTexts("name"), ElementsAre("Wave", "Ripple", "Splash", "Drift", "You", "Surf", "Tide", "Foam"));
    EXPECT_THAT(RowTexts("score"), ElementsAre("120", "115", "110", "105", "100", "95", "90", "85"));
    // Position 5 counts from 1, the rows from 0.
    const LeaderBoardElement& player = Results().leaderBoardElements[4];
    EXPECT_EQ(player.NameText->GetColor(), Color::Black());
    EXPECT_EQ(player.BackgroundImages[1]->GetColor(), Results().GoldenBackgroundSprite.color);
    EXPECT_EQ(player.MultipliedScoreAmount, 100) << "no multiplier off the podium";

    Seconds(0.4f + 0.6f);
    const int midway = std::stoi(RowTexts("score")[0]);
    EXPECT_GT(midway, 120);
    EXPECT_LT(midway, 600);
    Seconds(1);
    // The podium rows end at five, three and two times their points: 120 * 5 = 600, 115 * 3 = 345
    // and 110 * 2 = 220. The rows below keep their first numbers.
    EXPECT_THAT(RowTexts("score"), ElementsAre("600", "345", "220", "105", "100", "95", "90", "85"));
}

TEST_F(ScreensTest, TheOutcomeLineSoundAndConfettiFollowThePlace) {
    struct Case {
        int position, previousLevel;
        const char* line;
        float fontSize;
        SoundType sound;
        bool confetti;
    };
    // Fourth place is off the podium, second unlocks a level, and first with previousLevel at 100
    // finds none left to unlock, which changes the line and its size but not the sound or the
    // confetti.
    const Case cases[] = {
        {4, 3, "Finished!", 96, SoundType::RaceOver, false},
        {2, 3, "New level unlocked!", 96, SoundType::RaceVictory, true},
        {1, 100, "Expect more levels soon!", 80, SoundType::RaceVictory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        score.position = c.position;
        score.previousLevel = c.previousLevel;
        score.raceAmount = 4;
        score.raceOver = true;
        Reach(GameState::Score);
        EXPECT_EQ(Results().resultText->GetText(), c.line);
        EXPECT_FLOAT_EQ(Results().resultText->FontSize(), c.fontSize);
        EXPECT_EQ(Results().tipText->GetText(), "Avoid bumping into players") << "tip 4 mod 3";
        // Sounds from earlier cases may be in the list, so it has to grow before its last entry
        // counts as this outcome's.
        const size_t before = SoundsPlayed().size();
        Seconds(0.6f);
        const std::vector<SoundType> sounds = SoundsPlayed();
        ASSERT_GT(sounds.size(), before);
        EXPECT_EQ(sounds.back(), c.sound);
        for (const Ref<UIParticleSystem>& system : Results().uiParticleSystems) {
            EXPECT_EQ(system->ParticlesInFlight() > 0, c.confetti);
        }
    }
}

TEST_F(ScreensTest, TheDoublePointsPopupOpensAfterItsDelayOrAtTheFirstTap) {
    Reach(GameState::Score);
    // Closed at 2.0 s and open at 2.2 s, which pins the delay between the two.
    Seconds(2.0f);
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None);
    Seconds(0.2f);
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::DoublePoints));

    Reach(GameState::Score);
    Seconds(0.5f);
    TapAt({100, 100});
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::DoublePoints);
    // Counted once the popup is up. The wait that follows runs past the moment the delay would
    // have ended, so a second opening with a sound would show in the count.
    const size_t clicks = SoundsPlayed().size();
    TapAt({100, 100});
    Seconds(2.0f);
    EXPECT_EQ(SoundsPlayed().size(), clicks) << "neither a second tap nor the delay shows it again";
    EXPECT_EQ(TextOf("Points"), "40");
    EXPECT_EQ(TextOf("TotalPoints"), "500");
}

namespace {

// The results of the "popUp" analytics events in the log, as each goes out to the console;
// every one of them is about the earned points popup after the race.
std::vector<std::string> PopUpReports(const LogCapture& log) {
    std::vector<std::string> results;
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Parameter lines never match this header, so the outer loop can pass over them again
        // without harm.
        if (lines[i].message != "Event Name::popUp") continue;
        std::map<std::string, std::string> parameters;
        // An event's parameters are the "key::value" lines after its header. The next header
        // contains "::" as well, so it needs its own check or two events would run together.
        for (size_t j = i + 1; j < lines.size() && lines[j].message.find("::") != std::string::npos &&
                               lines[j].message.rfind("Event Name::", 0) != 0;
             ++j) {
            const std::string& line = lines[j].message;
            const size_t at = line.find("::");
            // Splits at the first "::", so "popupResult::collect" gives the key popupResult and
            // the value collect.
            parameters[line.substr(0, at)] = line.substr(at + 2);
        }
        // A parameter that was not logged reads as an empty string here and fails the comparison.
        EXPECT_EQ(parameters["popUpLocation"], "postLevel");
        EXPECT_EQ(parameters["popUpName"], "earned points popup");
        EXPECT_EQ(parameters["initiateType"], "initiated");
        results.push_back(parameters["popupResult"]);
    }
    return results;
}

}  // namespace

TEST_F(ScreensTest, TheRacePointsArePaidOnceWhicheverWayTheyAreTaken) {
    struct Case {
        const char* name;
        bool adsEnabled;
        const char* press;  // a button, or "back" for the back key
        CollectType paid;
        std::vector<std::string> reports;
    };
    // What is paid and what is reported differ: doubling without advertising pays double yet
    // reports "collect", a double with no advertisement ready pays single, and the back key
    // reports two events for one payment.
    const Case cases[] = {
        {"collect", true, "CollectButton", CollectType::Collect, {"collect"}},
        {"double without advertising", false, "DoubleButton", CollectType::Double, {"collect"}},
        {"double when no advertisement is ready", true, "DoubleButton", CollectType::Collect, {"collect_tryToDouble"}},
        {"the back key", true, "back", CollectType::Collect, {"back button", "collect_backButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.adsEnabled ? SaveController::EnableAds() : SaveController::DisableAds();
        score.collected.clear();
        score.totalPoints = 500;
        Reach(GameState::Score);
        Seconds(2.2f);
        ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::DoublePoints));
        Seconds(1);
        if (std::string(c.press) == "back") {
            PressBack();
        } else {
            ASSERT_TRUE(Tap(c.press));
        }
        EXPECT_GT(DoublePopup().pointsParticles->ParticlesInFlight(), 0u) << "coins fly to the total";
        // Nothing more pays: not the other button, not the back key.
        Tap("CollectButton");
        Tap("DoubleButton");
        PressBack();
        EXPECT_THAT(score.collected, ElementsAre(c.paid));
        EXPECT_EQ(PopUpReports(log), c.reports);
        EXPECT_FALSE(DoublePopup().collectButton->IsInteractable());
        // 40 race points make the total 540, or 580 when doubled.
        const int paid = 40 * (c.paid == CollectType::Double ? 2 : 1);
        Seconds(1.6f);
        EXPECT_EQ(TextOf("TotalPoints"), std::to_string(500 + paid)) << "the total counted up";
        Seconds(0.5f);
        EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Tasks) << "on to the tasks";
        EXPECT_FALSE(Results().IsActive());
    }
}

TEST_F(ScreensTest, DoublingCountsThePointsUpThenPaysDoubleOnce) {
    Reach(GameState::Score);
    Seconds(2.2f);
    ScoreDoubleView& popup = DoublePopup();
    popup.OnDoublePoints();
    // The second call comes while the first is still counting and must not add another payment.
    popup.OnDoublePoints();
    EXPECT_FALSE(popup.doubleButton->IsInteractable());
    // Partway through the count from 40 to 80, which has finished 0.6 s later.
    Seconds(0.3f + 0.6f);
    const int midway = std::stoi(TextOf("Points"));
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 80);
    Seconds(0.6f);
    EXPECT_EQ(TextOf("Points"), "80");
    EXPECT_THAT(score.collected, ElementsAre(CollectType::Double));
}
