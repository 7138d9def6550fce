// Complete loops of the game headless, as `--races N` plays them: the bot presses race, steers
// down the slide, collects on the results and the main scene comes back for the next race. The
// recorder's figures must agree with what the save holds afterwards.
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/WebRequest.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "progression/ScoreController.h"
#include "progression/Task.h"
#include "progression/TaskController.h"
#include "save/SaveController.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "scenes/wiring/RaceRecorder.h"
#include "racers/Bot.h"
#include "screens/RateUsService.h"
#include "support/BotRaces.h"
#include "support/LocalHttpServer.h"
#include "support/PublishingTest.h"

#include <nlohmann/json.hpp>

namespace {

class RaceLoop : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        // With the shipped list of buttons the bot works every screen of the loop.
        ASSERT_TRUE(BotRaces::Install(GameSceneOptions().botScreenButtons));
        Engine::AddSystem(LoopPhase::BeforeRender, [this] { recorder.Update(); });
    }
    void TearDown() override {
        BotRaces::Uninstall();
        PublishingTest::TearDown();
    }

    RaceRecorder recorder;
};

TEST_F(RaceLoop, ThreeLoopsPayIntoTheSavedBalanceAndRaiseTheLevelOnThePodium) {
    ReadyFacade();
    Random::InitState(11);
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    ASSERT_TRUE(FramesUntil([&] { return recorder.Records().size() == 3; }, 60 * 60 * 5))
        << "three loops in five minutes of game time; " << recorder.Records().size() << " completed";

    // The bot passes the upgrade tutorial on the first start menu after a race whose balance
    // covers the boost's first level, and pays for it from the balance.
    const int firstBoostPrice = GameContent::Settings().UpgradeBasePrice;
    bool isTutorialBought = false;
    int balance = 0;
    for (size_t i = 0; i < 3; ++i) {
        const RaceRecord& r = recorder.Records()[i];
        SCOPED_TRACE(r.ToText());
        EXPECT_EQ(r.race, static_cast<int>(i) + 1);
        EXPECT_EQ(r.racers, 8);
        EXPECT_GE(r.place, 1);
        EXPECT_LE(r.place, r.racers);
        EXPECT_GT(r.seconds, 25);
        EXPECT_LT(r.seconds, 70);
        EXPECT_GE(r.points, 0);
        EXPECT_EQ(r.track, (r.level - 1) % 8 + 1) << "each level has its track";
        if (i > 0 && !isTutorialBought && balance >= firstBoostPrice) {
            isTutorialBought = true;
            balance -= firstBoostPrice;
        }
        balance += r.points;
        EXPECT_EQ(r.totalPoints, balance) << "the balance after each race is what was paid so far, less the tutorial's upgrade";
        if (i > 0) {
            const RaceRecord& before = recorder.Records()[i - 1];
            EXPECT_EQ(r.level, before.level + (before.place <= 3 ? 1 : 0)) << "up one level after a podium place only";
        }
    }
    EXPECT_EQ(SaveController::GetPointCount(), balance);
    EXPECT_EQ(SaveController::Load().IsTutorialPassed, isTutorialBought);
    EXPECT_EQ(SaveController::GetUpgradeLevel(1), isTutorialBought ? 2 : 1) << "the tutorial's upgrade is the boost";
    const RaceRecord& last = recorder.Records().back();
    EXPECT_EQ(SaveController::Load().TotalTrackLevel, last.level + (last.place <= 3 ? 1 : 0));
    EXPECT_TRUE(FramesUntil([] { return GameController::Instance()->GameState() == GameState::Start; }, 600))
        << "back on the start screen";

    // The day's tasks the races completed paid their trophies into the balance, and only those.
    const TaskController* tasks = TaskController::Instance();
    ASSERT_NE(tasks, nullptr);
    int rewards = 0;
    for (const Task* task : tasks->Tasks()) {
        ASSERT_NE(task, nullptr);
        if (task->Completed) rewards += task->TrophyCount;
    }
    EXPECT_GT(rewards, 0) << "three races complete at least one task";
    EXPECT_EQ(SaveController::GetTrophyCount(), rewards);
    EXPECT_EQ(last.totalTrophies, rewards);
}

// With the rule saying yes after every race, the rate-us prompt covers the results; the bot
// answers it "later" and the loop goes on.
TEST_F(RaceLoop, TheBotAnswersTheRateUsPromptLaterAndRacesOn) {
    GameFlow::Bind(FlowStep::RateUsShow, [] {
        RateUsService::ShouldShowRateusPopup = true;
        if (RateUsService* rateUs = RateUsService::Instance()) rateUs->RequestRateUs();
    });
    LogCapture log;
    Random::InitState(3);
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    ASSERT_TRUE(FramesUntil([&] { return recorder.Records().size() == 2; }, 60 * 60 * 4))
        << recorder.Records().size() << " loops completed";
    EXPECT_GE(log.Count("popupResult::later"), 2) << "one answer on each race's results";
    EXPECT_FALSE(SaveController::IsNeverShowRateUs());
}

// The bot making a player's choices, with the services online through a server on 127.0.0.1: it
// takes double points through the rewarded card as often as its chance says (here always), and
// the loop's record pays twice the race's points.
class ChoosingRaceLoop : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        ASSERT_TRUE(BotRaces::Install(GameSceneOptions().botScreenButtons, true));
        ASSERT_TRUE(server.IsListening());
        NetworkCheck::SetNetworkCheckUrl(server.Url("/hello"));
        Engine::AddSystem(LoopPhase::FrameStart, [this] {
            server.Service();
            WebRequest::PollAll();
        });
        Engine::AddSystem(LoopPhase::BeforeRender, [this] {
            for (Bot* bot : Object::FindObjectsByType<Bot>(false)) bot->settings.doublePointsChance = 1;
            if (const ScoreController* score = ScoreController::Instance(); score && score->IsRaceOver()) {
                racePoints = score->CurrentRacePoints();
            }
            recorder.Update();
        });
    }
    void TearDown() override {
        BotRaces::Uninstall();
        PublishingTest::TearDown();
    }

    LocalHttpServer server;
    RaceRecorder recorder;
    int racePoints = 0;
};

TEST_F(ChoosingRaceLoop, TheBotDoublesItsPointsThroughTheRewardedCard) {
    NimboWrapper* nimbo = ReadyFacade();
    ASSERT_TRUE(FramesUntilReal([nimbo] { return nimbo->HasInternetConnection() && nimbo->IsRVReady(); }));
    Random::InitState(11);
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    ASSERT_TRUE(FramesUntilReal([&] { return recorder.Records().size() == 1; }, std::chrono::seconds(120)));
    const RaceRecord& r = recorder.Records()[0];
    SCOPED_TRACE(r.ToText());
    EXPECT_GT(racePoints, 0);
    EXPECT_EQ(r.points, 2 * racePoints);
    EXPECT_EQ(SaveController::GetPointCount(), 2 * racePoints);
}

TEST(RaceRecordTest, TheJsonLineCarriesEveryFigure) {
    RaceRecord r;
    r.race = 2;
    r.track = 3;
    r.level = 3;
    r.place = 1;
    r.racers = 8;
    r.seconds = 37.8666;
    r.points = 950;
    r.totalPoints = 1900;
    r.totalTrophies = 6;
    const std::string line = r.ToJson();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json.at("race"), 2);
    EXPECT_EQ(json.at("track"), 3);
    EXPECT_EQ(json.at("level"), 3);
    EXPECT_EQ(json.at("place"), 1);
    EXPECT_EQ(json.at("racers"), 8);
    EXPECT_EQ(json.at("points"), 950);
    EXPECT_DOUBLE_EQ(json.at("seconds").get<double>(), 37.87);
    EXPECT_EQ(json.at("total_points"), 1900);
    EXPECT_EQ(json.at("total_trophies"), 6);
}

}  // namespace
