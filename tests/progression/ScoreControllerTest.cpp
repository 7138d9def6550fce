// The score controller on a real race: the player's body raises the events, the roster gives
// the place at the finish, the balances go to a real preferences file. Points and their
// rounding, the place multiplier, the track level and its cap, the lost-race counter, the
// place tasks, the trophies of the tasks completed at the finish, and the single payment.
#include "TaskPoolFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "flow/GameEventArg.h"
#include "flow/SessionState.h"
#include "progression/ScoreController.h"
#include "publishing/NimboWrapper.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/SocialService.h"
#include "racers/OpponentController.h"
#include "racers/RaceFixture.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "screens/RateUsService.h"
#include "support/PublishingTestSettings.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace {

constexpr int NodeCount = 200;
constexpr float NodeLength = 2;  // the straight test slide's spacing

struct LevelRecorder : IGameEventListener {
    std::vector<int> levels;
    void OnEventRaised(const std::any& param) override { levels.push_back(std::any_cast<int>(param)); }
};

class ScoreControllerTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        ScoreController::ResetRunCounters();
        LoadStraightTrack(TrackFixture().Nodes(NodeCount));
        settings.pointsSetup = {{PointType::WaterRamp, 5}, {PointType::PassOpponent, 3}};
        settings.trophiesSetup = {{TrophyType::WaterRamp, 1},
                                  {TrophyType::FirstPlace, 1},
                                  {TrophyType::SecondPlace, 1},
                                  {TrophyType::ThirdPlace, 1}};
        levelCompleted.RegisterListener(&completed);
        levelFailed.RegisterListener(&failed);
    }

    // The controller as a fresh main scene makes it, at the given stored track level, with the
    // player and `opponents` racers registered and a race started.
    void StartRace(int trackLevel = 1, int opponents = 6) {
        game->SaveSettings().TotalTrackLevel = trackLevel;
        {
            World::ConstructionScope scope;
            score = GameObject::Create("ScoreController")->AddComponent<ScoreController>();
            score->Configure(settings);
            score->sessionState = &session;
            score->levelCompleted = &levelCompleted;
            score->levelFailed = &levelFailed;
        }
        if (!player) {  // the racers stay registered across the races of one test
            player = &AddRacer("Player", 0);
            for (int i = 0; i < opponents; ++i) rivals.push_back(&AddRacer("Opponent", 0));
        }
        score->Initialize();
        score->Enable();
    }

    // Everyone at the last segment, `place - 1` rivals just ahead of the player; then the finish.
    void FinishAt(int place) {
        const float end = NodeLength * (NodeCount - 2) + 0.2f;
        Ride(*player, end);
        for (size_t i = 0; i < rivals.size(); ++i) {
            Ride(*rivals[i], static_cast<int>(i) < place - 1 ? end + 0.5f : end - 20);
        }
        score->SetRaceOver();
    }

    static void Ride(PhysicsCharacter& racer, float distance) {
        racer.CharacterMovement()->Move({distance, 0, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
    }
    static void Raise(PointType type, int times = 1) {
        for (int i = 0; i < times; ++i) PhysicsCharacter::PointRaised().Raise(type);
    }

    ScoreSettings settings;
    SessionState session;
    GameEventArg levelCompleted;
    GameEventArg levelFailed;
    LevelRecorder completed;
    LevelRecorder failed;
    ScoreController* score = nullptr;
    PhysicsCharacter* player = nullptr;
    std::vector<PhysicsCharacter*> rivals;
};

TEST_F(ScoreControllerTest, EachEventPaysItsPointsTimesTheUpgradeRoundedHalfToEven) {
    const struct {
        float multiplier;
        PointType type;
        int points;
    } cases[] = {
        {1.5f, PointType::WaterRamp, 8},     // 7.5
        {1.5f, PointType::PassOpponent, 4},  // 4.5
        {1.0f, PointType::WaterRamp, 5},
        {0.4f, PointType::WaterRamp, 5},  // the upgrade never lowers
    };
    StartRace();
    for (const auto& c : cases) {
        score->SetPointsMultiplier(c.multiplier);
        const int before = score->CurrentRacePoints();
        Raise(c.type);
        EXPECT_EQ(score->CurrentRacePoints() - before, c.points) << c.multiplier;
    }
    LogCapture log;
    Raise(PointType::BackBump);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScoreController: PointType not defined!"));
    PhysicsCharacter::TrophyRaised().Raise(TrophyType::Upgrade);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScoreController: TrophyType not defined!"));

    score->Initialize();  // back to the start menu: nothing counts until the race starts
    Raise(PointType::WaterRamp);
    EXPECT_EQ(score->CurrentRacePoints(), 0);
}

TEST_F(ScoreControllerTest, TheFinishMultipliesTheRacePointsByThePlace) {
    const struct {
        int place;
        int points;
    } cases[] = {{1, 185}, {2, 111}, {3, 74}, {4, 37}, {7, 37}};
    for (const auto& c : cases) {
        StartRace();
        score->SetPointsMultiplier(1);
        Raise(PointType::WaterRamp, 5);     // 25
        Raise(PointType::PassOpponent, 4);  // 12
        FinishAt(c.place);
        EXPECT_EQ(score->CurrentRacePosition(), c.place);
        EXPECT_EQ(score->NonMultipliedRacePoints(), 37);
        EXPECT_EQ(score->CurrentRacePoints(), c.points) << "place " << c.place;
        Raise(PointType::WaterRamp);
        EXPECT_EQ(score->CurrentRacePoints(), c.points) << "nothing counts after the finish";
        Object::DestroyImmediate(&score->GetGameObject());
    }
}

// The podium raises the level; the lost-race counter resets on the podium and counts the rest;
// in first-time mode a loss fills it at once and a podium leaves it one short.
TEST_F(ScoreControllerTest, ThePlaceDecidesTheLevelAndTheLostRaceCounter) {
    const struct {
        int place;
        bool ftue;
        int lostBefore;
        int levelAfter;
        int lostAfter;
    } cases[] = {
        {4, false, 1, 5, 2},
        {3, false, 2, 6, 0},
        {1, false, 0, 6, 0},
        {5, true, 0, 5, 3},
        {2, true, 0, 6, 2},
    };
    for (const auto& c : cases) {
        ScoreController::ResetRunCounters();
        for (int i = 0; i < c.lostBefore; ++i) {  // earlier losses of this run
            StartRace(5);
            FinishAt(7);
            Object::DestroyImmediate(&score->GetGameObject());
            }
        completed.levels.clear();
        failed.levels.clear();
        OpponentController* field = nullptr;
        if (c.ftue) {
            field = GameObject::Create("OpponentController")->AddComponent<OpponentController>();
            field->CalculateDifficultyLevel({1, 5, 0, 0, true});
        }
        StartRace(5);
        const int racesBefore = game->SaveSettings().TotalRaceAmount;
        const int runRacesBefore = ScoreController::CurrentRaceAmount();
        FinishAt(c.place);
        const bool podium = c.place <= 3;
        EXPECT_EQ(score->TotalTrackLevel(), c.levelAfter) << "place " << c.place;
        EXPECT_EQ(game->SaveSettings().TotalTrackLevel, c.levelAfter);
        EXPECT_EQ(score->PreviousTotalTrackLevel(), 5);
        EXPECT_EQ(score->TotalDifficultyLevel(), 2);
        EXPECT_EQ(ScoreController::LostRaceAmount(), c.lostAfter) << "place " << c.place;
        EXPECT_EQ(game->SaveSettings().TotalRaceAmount, racesBefore + 1);
        EXPECT_EQ(ScoreController::CurrentRaceAmount(), runRacesBefore + 1);
        EXPECT_EQ(completed.levels, podium ? std::vector<int>{5} : std::vector<int>{});
        EXPECT_EQ(failed.levels, podium ? std::vector<int>{} : std::vector<int>{5});
        EXPECT_EQ(session.isReload, !podium);
        Object::DestroyImmediate(&score->GetGameObject());
        if (field) Object::DestroyImmediate(&field->GetGameObject());
    }
}

TEST_F(ScoreControllerTest, TheTrackLevelStopsAtItsCapButTheRaceStillCounts) {
    StartRace(100);
    FinishAt(1);
    EXPECT_EQ(score->TotalTrackLevel(), 100);
    EXPECT_EQ(game->SaveSettings().TotalTrackLevel, 100);
    EXPECT_TRUE(score->IsTotalTrackLevelMax());
    EXPECT_EQ(game->SaveSettings().TotalRaceAmount, 1);
    EXPECT_EQ(score->TotalRaceAmount(), 1);
    Object::DestroyImmediate(&score->GetGameObject());

    StartRace(250);  // a stored level beyond the cap reads as the cap
    EXPECT_EQ(score->TotalTrackLevel(), 100);
    EXPECT_EQ(score->TotalDifficultyLevel(), 34);
}

// A win advances every place task; the tasks that reach their targets pay their trophies in one
// payment, and completing all three gives the reward skin.
TEST_F(ScoreControllerTest, AWinCompletesThePlaceTasksAndPaysTheirTrophiesOnce) {
    Clock::SetNowForTesting(DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Local));
    HCKeyStore::SetString(TaskController::CurrentTasksKeyStoreKey, "2:0/4:0/6:0");  // 3rd, 2nd, 1st place
    HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey,
                          std::to_string(DateTime(2026, 3, 14, 8, 0, 0).Ticks()));
    TaskController* tasks = AddTaskController();
    tasks->Initialize();
    StartRace();
    tasks->Enable();
    FinishAt(1);
    for (const Task* t : tasks->Tasks()) {
        EXPECT_TRUE(t->Completed) << t->Description;
        EXPECT_TRUE(t->JustCompleted) << t->Description;
    }
    EXPECT_EQ(score->CurrentRaceTrophies(), 2 + 4 + 8);
    EXPECT_EQ(score->TotalTrophies(), 14);
    EXPECT_EQ(SaveController::GetTrophyCount(), 14);
    EXPECT_TRUE(score->JustUnlockedDailySkin());
    EXPECT_TRUE(SaveController::IsDailySkinUsed());
    EXPECT_FALSE(tasks->AllTasksPreviouslyCompleted());

    score->UpdateTrophies(0);  // the tasks screen has counted the balance up
    EXPECT_EQ(score->CurrentRaceTrophies(), 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 14);
    Clock::UseSystemTime();
}

TEST_F(ScoreControllerTest, TheRacePointsArePaidOnceAfterTheFinishAndDoubledForTheAdvertisement) {
    StartRace();
    Raise(PointType::WaterRamp, 8);  // 40
    score->CollectRacePoints(CollectType::Double);
    EXPECT_EQ(SaveController::GetPointCount(), 0) << "nothing is paid during the race";
    FinishAt(5);
    EXPECT_EQ(score->GetRacePoints(CollectType::Double), 80);
    score->CollectRacePoints(CollectType::Double);
    score->CollectRacePoints(CollectType::Collect);
    score->SetRaceOver();
    EXPECT_EQ(score->TotalPoints(), 80);
    EXPECT_EQ(score->TotalRaceAmount(), 1) << "the finish counts once";
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_EQ(SaveController::GetPointCount(), 80);
}

TEST_F(ScoreControllerTest, BalancesChangeOnlyOutsideTheRaceAndNeverBelowZero) {
    SaveController::AddPoints(100);
    SaveController::AddTrophies(5);
    StartRace();
    score->RemoveTotalPoints(30);
    EXPECT_EQ(score->TotalPoints(), 100);
    FinishAt(6);
    score->RemoveTotalPoints(30);
    score->RemoveTotalTrophies(9);
    EXPECT_EQ(score->TotalPoints(), 70);
    EXPECT_TRUE(score->IsEnoughTotalPoints(70));
    EXPECT_FALSE(score->IsEnoughTotalPoints(71));
    EXPECT_EQ(score->TotalTrophies(), 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 0);
}

TEST_F(ScoreControllerTest, TheResultsFollowTheFinishAfterTheDelay) {
    StartRace();
    FinishAt(2);
    EXPECT_TRUE(score->IsRaceOver());
    Frames(45);  // 0.75 s
    EXPECT_NE(game->GameState(), GameState::Score);
    Frames(15);
    EXPECT_EQ(game->GameState(), GameState::Score);
}

// The rate-us rule reads what the finish leaves: the level after its raise, the races finished
// in this run and whether the last one was won. A yes starts the count afresh; a lost fifth race
// keeps it, so the next won race asks.
TEST_F(ScoreControllerTest, TheRateUsRuleAsksAfterTheFifthRaceOfTheRunIfItWasWon) {
    auto* rateUs = GameObject::Create("RateUsService")->AddComponent<RateUsService>();
    const struct {
        int place;
        bool asks;
    } races[] = {
        {5, false}, {6, false}, {4, false}, {8, false},  // level 1: never completed, never asked
        {2, true},                                       // the 5th race completes level 1: now level 2
        {1, false}, {3, false}, {1, false}, {2, false},  // four more won races
        {4, false},                                      // the 5th since the last ask is lost
        {3, true},                                       // the next won race asks
        {1, false},
    };
    int raceNumber = 0;
    for (const auto& race : races) {
        SCOPED_TRACE("race " + std::to_string(++raceNumber));
        StartRace(game->SaveSettings().TotalTrackLevel);
        FinishAt(race.place);
        EXPECT_EQ(game->playerWonRace, race.place <= 3);
        const int counted = ScoreController::CurrentRaceAmount();
        EXPECT_EQ(rateUs->WillShowRateUsPopup(), race.asks);
        EXPECT_EQ(ScoreController::CurrentRaceAmount(), race.asks ? 0 : counted);
        Object::DestroyImmediate(&score->GetGameObject());
    }
}

// Each payment goes to the leaderboard's running total, which the façade sends when it grows.
TEST_F(ScoreControllerTest, ThePaymentsAddUpOnTheLeaderboard) {
    NimboMgr::settings = PublishingTestSettings();
    NimboWrapper* nimbo = NimboWrapper::Instance();
    nimbo->InitializeNimboCore();
    ASSERT_TRUE(FramesUntil([] { return NimboWrapper::IsNimboReady; }, 600));
    const struct {
        int place;
        CollectType collect;
        int paid;
    } races[] = {{2, CollectType::Collect, 15}, {1, CollectType::Double, 50}, {6, CollectType::Collect, 5}};
    int total = 0;
    for (const auto& race : races) {
        StartRace();
        Raise(PointType::WaterRamp);  // 5 points before the place multiplier
        FinishAt(race.place);
        score->CollectRacePoints(race.collect);
        total += race.paid;
        EXPECT_EQ(nimbo->LastReportedLeaderboardScore(), total);
        EXPECT_EQ(nimbo->Manager()->Social()->PlayerScore("test_board"), total);
        Object::DestroyImmediate(&score->GetGameObject());
    }
    StartRace();
    FinishAt(7);
    score->CollectRacePoints(CollectType::Collect);  // a race without points sends nothing
    EXPECT_EQ(HCKeyStore::GetInt("LastReportedLeaderboardScore"), total);
}

}  // namespace
