// The developer tools' actions in the whole game on a real store: each changes the store (and the
// controllers reading it) as its name says, goes through the game's own services and logs one
// line; the ones that cannot act say so and change nothing.
#include "devtools/DebugActions.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "progression/ScoreController.h"
#include "progression/TaskController.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "support/DevToolsGame.h"

#include <functional>
#include <string>

namespace {

// Drives the developer actions through a whole running game and compares three places after each:
// the store, the controllers' own copies and the log. One table test plays a chain of actions on a
// single game, where later rows build on what earlier rows left; the other tests take up the task
// draw, the forced finish and the combined reset. Actions that reload the scene must be followed
// by AfterReload before anything is checked.
class DebugActionsTest : public DevToolsGame {
protected:
    // The lines of the log that came from the actions, and the last of them.
    static int ActionLines(const LogCapture& log, std::string& last) {
        // Returns the count and hands the latest matching message back through the parameter,
        // which stays untouched when nothing matches.
        int count = 0;
        for (const auto& line : log.Lines()) {
            // Searching backwards from position 0 can match only at the start of the message, so a
            // line that merely mentions the prefix later on is not counted.
            if (line.message.rfind("DebugActions: ", 0) != 0) continue;
            ++count;
            last = line.message;
        }
        return count;
    }
};

// One row of the table: the action, the result it should return and the state it should leave. A
// refused action has isDone false and still gets an expect, which proves that nothing changed.
struct ActionCase {
    const char* name;
    std::function<bool()> act;
    bool isDone;
    std::function<void()> expect;  // on the store and the controllers, once the action has run
    // True for actions that load the scene again; the loop then waits for the reload before it
    // calls expect.
    bool reloads = false;
};

TEST_F(DebugActionsTest, EachActionChangesTheStoreAsItsNameSaysAndLogsOneLine) {
    // Order matters, as all rows share one game and one store. AddPointsNone expects the 250
    // points of the row before it, AdsOn undoes AdsOff with the same toggle, and ResetProgress
    // needs the points, trophies, skins and track 3 gathered above it to have something to clear.
    const ActionCase cases[] = {
        {"AddPoints", [] { return DebugActions::AddPoints(250); }, true,
         [] {
             EXPECT_EQ(SaveController::GetPointCount(), 250);
             EXPECT_EQ(ScoreController::Instance()->TotalPoints(), 250) << "scoring shows the new balance";
         }},
        {"AddPointsNone", [] { return DebugActions::AddPoints(0); }, false,
         [] { EXPECT_EQ(SaveController::GetPointCount(), 250); }},
        {"AddTrophies", [] { return DebugActions::AddTrophies(7); }, true,
         [] {
             EXPECT_EQ(SaveController::GetTrophyCount(), 7);
             EXPECT_EQ(ScoreController::Instance()->TotalTrophies(), 7);
         }},
        {"AdsOff", [] { return DebugActions::ToggleAds(); }, true,
         [] {
             EXPECT_FALSE(SaveController::GetAdsEnabled());
             // Both keys count the other way round from GetAdsEnabled: 1 means that ads are off.
             EXPECT_EQ(HCKeyStore::GetInt("adsDisabledKey"), 1);
             EXPECT_EQ(HCKeyStore::GetInt("DebugHideAds"), 1) << "the façade's switch";
             EXPECT_FALSE(GameController::Instance()->GameSettings().AdsEnabled);
         }},
        {"AdsOn", [] { return DebugActions::ToggleAds(); }, true,
         [] {
             EXPECT_TRUE(SaveController::GetAdsEnabled());
             EXPECT_EQ(HCKeyStore::GetInt("DebugHideAds"), 0);
             EXPECT_TRUE(GameController::Instance()->GameSettings().AdsEnabled);
         }},
        {"UnlockAllSkins", [] { return DebugActions::UnlockAllSkins(); }, true,
         [] {
             const auto& skins = CharacterController::Instance()->PlayerSkins();
             // An empty list would let the loops pass without checking anything. Inside a lambda
             // the assertion leaves only the lambda, so the remaining rows still run.
             ASSERT_FALSE(skins.empty());
             for (size_t s = 0; s < skins.size(); ++s) {
                 EXPECT_TRUE(SaveController::IsSkinUnlocked(static_cast<int>(s))) << "skin " << s;
                 for (size_t t = 0; t < skins[s].TubeMaterials.size(); ++t)
                     EXPECT_TRUE(SaveController::IsSkinTubeUnlocked(static_cast<int>(s), static_cast<int>(t)));
             }
         }},
        {"NoSuchTrack", [] { return DebugActions::SwitchToTrack(99); }, false,
         [] { EXPECT_EQ(SaveController::Load().TotalTrackLevel, 1); }},
        {"SwitchToTrack", [] { return DebugActions::SwitchToTrack(3); }, true,
         [] {
             // The level is held in the store, in the game's settings in memory and as the loaded
             // track; all three must agree after the switch.
             EXPECT_EQ(SaveController::Load().TotalTrackLevel, 3);
             EXPECT_EQ(GameController::Instance()->SaveSettings().TotalTrackLevel, 3);
             EXPECT_EQ(TrackController::Instance()->CurrentTrackIndex(), 3) << "the track the scene loaded";
         },
         true},
        {"ResetProgress", [] { return DebugActions::ResetProgress(); }, true,
         [] {
             EXPECT_EQ(SaveController::GetPointCount(), 0);
             EXPECT_EQ(SaveController::GetTrophyCount(), 0);
             EXPECT_FALSE(SaveController::IsSkinUnlocked(1));
             EXPECT_EQ(SaveController::Load().TotalTrackLevel, 1);
             EXPECT_EQ(GameController::Instance()->SaveSettings().TotalTrackLevel, 1) << "the game holds the reset too";
             EXPECT_EQ(TrackController::Instance()->CurrentTrackIndex(), 1);
             EXPECT_EQ(ScoreController::Instance()->TotalPoints(), 0);
         },
         true},
        {"FinishOutsideARace", [] { return DebugActions::FinishRaceNow(); }, false,
         [] { EXPECT_TRUE(GameController::Instance()->GameState() == GameState::Start); }},
    };
    ToStartMenu();
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, opened before the action, keeps the lines of earlier rows
        // and of the start-up out of the count.
        LogCapture log;
        EXPECT_EQ(c.act(), c.isDone);
        std::string line;
        // Refused actions are held to the same single line as those that succeed.
        EXPECT_EQ(ActionLines(log, line), 1);
        EXPECT_EQ(line, DebugActions::LastLine()) << "the popup shows the line logged";
        // Has to come before expect, whose lambdas look up each controller through Instance and so
        // read the reloaded scene.
        if (c.reloads) AfterReload();
        c.expect();
    }
}

TEST_F(DebugActionsTest, TheTaskDrawTimeGoesBackADayAndTheStartMenuDrawsANewSet) {
    ToStartMenu();
    const std::string drawn = HCKeyStore::GetString(TaskController::LastTaskDateKeyStoreKey, "0");
    ASSERT_NE(drawn, "0") << "the first start draws a set";
    // A set drawn 23 hours ago is not due; a day earlier it is, and the start menu draws at once.
    const DateTime almostDue = Clock::Now() - TimeSpan::FromHours(23);
    HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey, std::to_string(almostDue.Ticks()));
    // Makes the controller take up the time just stored. The check below also shows that 23 hours
    // did not trigger a draw, so the later draw must come from the action.
    TaskController::Instance()->Initialize();
    ASSERT_EQ(TaskController::Instance()->LastTasksDateTime().Ticks(), almostDue.Ticks());

    // The stored time is now 23 + 24 = 47 hours old, which makes a set due.
    EXPECT_TRUE(DebugActions::MoveTaskDrawBackADay());
    const DateTime redrawn = TaskController::Instance()->LastTasksDateTime();
    // The clock runs on between the draw and this check, hence a margin of a minute instead of an
    // exact match.
    EXPECT_LT((Clock::Now() - redrawn).TotalSeconds(), 60) << "a new set, drawn now";
    EXPECT_EQ(HCKeyStore::GetString(TaskController::LastTaskDateKeyStoreKey, "0"), std::to_string(redrawn.Ticks()));
}

TEST_F(DebugActionsTest, OutsideTheStartMenuTheDrawTimeMovesAndTheNextSetUpDraws) {
    ToStartMenu();
    StartRace();
    // Read before the action, as the reference for both checks: the store must hold this time less
    // one day, the controller this time unchanged.
    const DateTime before = TaskController::Instance()->LastTasksDateTime();
    EXPECT_TRUE(DebugActions::MoveTaskDrawBackADay());
    const std::string stored = HCKeyStore::GetString(TaskController::LastTaskDateKeyStoreKey, "0");
    EXPECT_EQ(stored, std::to_string((before - TimeSpan::FromDays(1)).Ticks()));
    EXPECT_EQ(TaskController::Instance()->LastTasksDateTime().Ticks(), before.Ticks()) << "the race's tasks stay";
}

TEST_F(DebugActionsTest, FinishingTheRaceNowEndsItThroughTheGamesOwnFinish) {
    ToStartMenu();
    StartRace();
    ASSERT_FALSE(PlayerController::Instance()->IsFinishLineReached());
    EXPECT_TRUE(DebugActions::FinishRaceNow());
    // The finish is awaited over a few frames, since the action's return alone does not promise
    // that the player has already crossed the line.
    ASSERT_TRUE(FramesUntil([] { return PlayerController::Instance()->IsFinishLineReached(); }, 10));
    EXPECT_TRUE(ScoreController::Instance()->IsRaceOver());
    EXPECT_EQ(ScoreController::Instance()->CurrentRacePosition(), 1) << "ranked at the finish, ahead of the field";
    EXPECT_TRUE(FramesUntil([] { return In(GameState::Score); }, 600)) << "on to the results";
    // The career starts at level 1, so this one win makes it 2.
    EXPECT_EQ(SaveController::Load().TotalTrackLevel, 2) << "a win raises the level as any win does";
}

TEST_F(DebugActionsTest, ResettingTuningAndProgressLeavesTheSavesMirrorsTrue) {
    ToStartMenu();
    // Changes the tuning in memory and, with the switch to track 2, the saved level, so that the
    // reset has both kinds of state to undo.
    Game().GameSettings().CameraZoom = 40;
    ASSERT_TRUE(DebugActions::SwitchToTrack(2));
    AfterReload();
    ASSERT_TRUE(DebugActions::ResetSettingsAndProgress());
    AfterReload();
    // Taken after the last reload, so that the reference belongs to the game now running.
    const GameSettings& live = Game().GameSettings();
    EXPECT_EQ(live.CameraZoom, Game().DefaultGameSettings().CameraZoom);
    // This is the settings' own copy of the level; it must follow the reset store and not keep the
    // 2 from before.
    EXPECT_EQ(live.TrackLevel, 1);
    EXPECT_TRUE(live.AdsEnabled) << "a fresh store has ads on, whatever the authored mirror says";
    EXPECT_EQ(SaveController::Load().TotalTrackLevel, 1);
}

}  // namespace
