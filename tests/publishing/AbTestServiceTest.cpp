// The remote A/B test across starts of the game, on the real store and the local services, with
// the connectivity check and a decision endpoint on 127.0.0.1: the answer stored and reused, the
// ways a player is excluded, the one "removeUsers" report, and what Update1_easyDifficulty makes of
// the outcome.
#include "engine/core/World.h"
#include "engine/platform/Network.h"
#include "engine/platform/WebRequest.h"
#include "publishing/ABTestController.h"
#include "publishing/ABTestData.h"
#include "publishing/ABTestSettings.h"
#include "publishing/ABTestState.h"
#include "publishing/AbTestService.h"
#include "publishing/NetworkCheck.h"
#include "publishing/Update1_easyDifficulty.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/DecisionService.h"
#include "save/SaveController.h"
#include "support/LocalHttpServer.h"
#include "support/PublishingTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Compared exactly, letter case included: the last fixture test shows that
// "Update1_easyDifficultyb" is not taken for GroupB.
constexpr const char* GroupA = "Update1_defaultDifficultyA";
constexpr const char* GroupB = "Update1_easyDifficultyB";

// A decision service whose campaign puts every player in `group`; none: no campaign at all, so
// every answer comes without "parameters".
DecisionSettings EveryoneIn(const char* group) {
    DecisionSettings s;
    s.answerDelaySeconds = 0.3f;
    if (group) s.campaigns = {{"needGLD", "gldVersion", false, {{group, 1}}}};
    return s;
}

// The server, the test data, the outcomes and the log capture belong to the fixture, so they live
// through Restart, which ends only the engine. That lets one test play several starts of the game
// and compare what the store kept between them.
class AbTestServiceTest : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        server = std::make_unique<LocalHttpServer>();
        ASSERT_TRUE(server->IsListening());
        // Has to follow the creation of the server, because the polling system uses the pointer on
        // each frame without testing it for null.
        Poll();
        SetOnline(true);
        NimboMgr::decisionSettings = EveryoneIn(GroupB);
        test.test_key = "Update1_easyDifficulty";
        test.validResponses = {GroupA, GroupB};
    }

    void TearDown() override {
        // The check URL and the decision settings are static, so they are put back here; otherwise
        // the next test in the process would begin with this one's.
        PublishingTest::TearDown();
        NetworkCheck::SetNetworkCheckUrl("");
        NimboMgr::decisionSettings = {};
    }

    // Serves the local server and advances the web requests from the same frame step, so a request
    // and its answer both move forward while the test merely runs frames. Restart registers it
    // again once the engine has been initialized anew.
    void Poll() {
        Engine::AddSystem(LoopPhase::FrameStart, [this] {
            server->Service();
            WebRequest::PollAll();
        });
    }

    // Being offline is played by another page of the same server, not by closing it. The decision
    // endpoint therefore still answers while the connectivity check fails, which the offline case
    // of the request test depends on.
    void SetOnline(bool isOnline) { NetworkCheck::SetNetworkCheckUrl(server->Url(isOnline ? "/hello" : "/empty")); }

    // One start of the game: the façade set up as the start-up scene does it, then the test's
    // object; runs until the outcome has been raised.
    void StartGame() {
        // Without this, an outcome left from the previous start would end the wait below at once,
        // before the new start had raised its own.
        outcomes.clear();
        // Added before the controller exists, so an outcome raised early in the start is recorded
        // too.
        AbTestService::OnRecievedConfiguration().Add([this](ABTestData* data, const std::string& group) {
            outcomes.emplace_back(data, group);
        });
        NimboWrapper* nimbo = NimboWrapper::Instance();
        nimbo->InitializeNimboCore();
        NimboWrapper::AppIsReady = true;
        nimbo->ReportAppIsReady();
        {
            // The test data is assigned after AddComponent but still inside this scope. A
            // controller that runs without data logs an error and leaves no request waiting, as
            // the lone controller further down shows.
            World::ConstructionScope scope;
            GameObject* object = GameObject::Create("ABTest");
            Object::DontDestroyOnLoad(object);
            easy = object->AddComponent<Update1_easyDifficulty>();
            controller = object->AddComponent<ABTestController>();
            controller->abTestData = &test;
        }
        ASSERT_TRUE(FramesUntilReal([this] { return !outcomes.empty(); }));
        EXPECT_FALSE(controller->waitingForABTest);
    }

    // The process ends and the game starts again on the same store.
    void Restart() {
        // The preferences are not touched here, so a stored group, state and report mark are what
        // the next start finds. The log capture is not cleared either: a test that counts messages
        // per start has to do that itself.
        Engine::Shutdown();
        TimeControl::Reset();
        Engine::Initialize(*backend);
        Poll();
    }

    // Counts the reports in the analytics record and checks the payload of each on the way, so a
    // report with wrong parameters fails the test even when the count is right. A missing file
    // yields 0, as the loop never runs.
    int RemoveUsersSent() const {
        int count = 0;
        std::ifstream file(folder / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            const auto json = nlohmann::json::parse(line);
            if (json.at("event") != "removeUsers") continue;
            EXPECT_EQ(json.at("parameters"), nlohmann::json({{"excludeUser", true}}));
            ++count;
        }
        return count;
    }

    // Keeps one entry for each raised outcome, so ElementsAre with a single value also proves that
    // the outcome was raised once and not twice.
    std::vector<std::string> Groups() const {
        std::vector<std::string> groups;
        for (const auto& outcome : outcomes) groups.push_back(outcome.second);
        return groups;
    }

    std::unique_ptr<LocalHttpServer> server;
    ABTestData test;
    // This pointer and the next are non-owning and are replaced by each StartGame; after a Restart
    // they must not be used until the next start has set them.
    Update1_easyDifficulty* easy = nullptr;
    ABTestController* controller = nullptr;
    std::vector<std::pair<ABTestData*, std::string>> outcomes;
    LogCapture log;
};

TEST_F(AbTestServiceTest, AValidGroupIsStoredIncludesThePlayerAndIsReusedWithoutAsking) {
    StartGame();
    EXPECT_THAT(Groups(), ElementsAre(GroupB));
    EXPECT_EQ(outcomes[0].first, &test);
    EXPECT_EQ(test.Group(), GroupB);
    EXPECT_EQ(test.State(), ABTestState::Included);
    EXPECT_TRUE(easy->AIImproved) << "the B group races the improved opponents";
    EXPECT_EQ(log.Count("===AB Test Service::Waiting For Response"), 1);

    Restart();
    NimboMgr::decisionSettings = EveryoneIn(GroupA);  // were it asked again, the answer would differ
    // The capture still holds the message of the first start, so the count of 0 below would fail
    // without this.
    log.Clear();
    StartGame();
    EXPECT_THAT(Groups(), ElementsAre(GroupB));
    EXPECT_TRUE(easy->AIImproved);
    EXPECT_EQ(log.Count("===AB Test Service::Waiting For Response"), 0) << "the stored group is applied without asking";
    // Gives a late request or a late report time to show before the two checks that neither
    // happened.
    Frames(60);
    EXPECT_FALSE(NimboWrapper::Instance()->Manager()->Decisions()->IsWaiting());
    EXPECT_EQ(RemoveUsersSent(), 0);
}

TEST_F(AbTestServiceTest, AnAnswerWithoutParametersIsControlAndReportsTheExclusionOnceAcrossStarts) {
    if (!Network::IsReachable()) GTEST_SKIP() << "the exclusion is reported only while the device has a network";
    NimboMgr::decisionSettings = EveryoneIn(nullptr);
    StartGame();
    EXPECT_THAT(Groups(), ElementsAre(""));
    // The two values differ on purpose: listeners receive an empty group, while the store keeps
    // the control group, which records that an answer did arrive.
    EXPECT_EQ(test.Group(), AbTestService::ControlGroup);
    EXPECT_EQ(test.State(), ABTestState::Excluded);
    EXPECT_TRUE(test.DidSendRemoveUsers());
    EXPECT_FALSE(easy->AIImproved);
    EXPECT_EQ(RemoveUsersSent(), 1);

    for (int start = 0; start < 2; ++start) {
        Restart();
        StartGame();
        EXPECT_THAT(Groups(), ElementsAre(""));
        Frames(60);  // the services become ready: a report still owed would go now
    }
    EXPECT_EQ(RemoveUsersSent(), 1) << "not again, whatever the starts";
}

TEST_F(AbTestServiceTest, FiveRefusedRequestsAFifthOfASecondApartExcludeThePlayer) {
    if (!Network::IsReachable()) GTEST_SKIP() << "the exclusion is reported only while the device has a network";
    // Written before StartGame, so the consent is already off when the first request is made.
    Preferences::SetInt(ConsentService::AnalyticsConsentKey, 0);  // analytics off: every request is refused
    // A negative value means that no refusal has been seen yet, so the system below keeps the time
    // of the first one and ignores the later ones.
    double firstRefusal = -1;
    Engine::AddSystem(LoopPhase::BeforeRender, [&] {
        if (firstRefusal < 0 && log.Count("no decision at needGLD") > 0) firstRefusal = Time::UnscaledTime();
    });
    StartGame();
    EXPECT_EQ(log.Count("no decision at needGLD"), AbTestService::RequestAttempts);
    // Five attempts have four pauses between them. With pauses of 0.2 s that is 0.8 s, and the
    // 0.02 s taken off allows for times being noted per frame, so 0.78 s is enough.
    EXPECT_GE(Time::UnscaledTime() - firstRefusal, 4 * AbTestService::RequestRetrySeconds - 0.02);
    EXPECT_THAT(Groups(), ElementsAre(""));
    EXPECT_EQ(test.State(), ABTestState::Excluded);
    EXPECT_EQ(test.Group(), "") << "no answer, no group";
    EXPECT_TRUE(test.DidSendRemoveUsers()) << "analytics off drops the report, but it counts as made";
}

TEST_F(AbTestServiceTest, AStoredGroupTheGameNoLongerKnowsExcludesThePlayerOnTheNextStart) {
    // The stored state says Included, yet the group is not among the valid responses; the check of
    // the group has to win over the stored state.
    test.SetGroup("Update1_hardDifficultyC");
    test.SetState(ABTestState::Included);
    StartGame();
    EXPECT_THAT(Groups(), ElementsAre(""));
    EXPECT_EQ(test.State(), ABTestState::Excluded);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "===AB Test Service::saved group [Update1_hardDifficultyC] has no meaning in test:[Update1_easyDifficulty]"));
    EXPECT_FALSE(easy->AIImproved);
    Frames(60);
    // The report needs a network on the device, so on a machine without one the right count is 0
    // and the rest of the test still holds.
    EXPECT_EQ(RemoveUsersSent(), Network::IsReachable() ? 1 : 0) << "reported once the services are ready";
}

TEST_F(AbTestServiceTest, AStoredStateTheGameNeverWritesExcludesThePlayer) {
    // The group is a valid one here, so the exclusion can come from the unknown state alone.
    test.SetGroup(GroupB);
    test.SetState("Maybe");
    StartGame();
    EXPECT_THAT(Groups(), ElementsAre(""));
    EXPECT_EQ(test.State(), ABTestState::Excluded);
    EXPECT_FALSE(easy->AIImproved);
}

TEST_F(AbTestServiceTest, TheRequestSaysWhetherThePlayerIsNewAndWhetherToExcludeThem) {
    const nlohmann::json decided = {{"parameters", {{"gldVersion", GroupB}}}};
    server->AddRoute("/engage", 200, decided.dump());
    struct Case {
        bool isOnline;
        int races;
        const char* query;
    } cases[] = {
        {true, 0, "testName=Update1_easyDifficulty&ttexclude=true"},
        {true, 3, "testName=Update1_easyDifficulty&ttexclude=false"},
        {false, 3, "testName=Update1_easyDifficulty&ttexclude=false&excludeUser=true"},
    };
    for (const Case& c : cases) {
        // A group stored by the previous case would be reused without asking, and this case would
        // then send no request to look at.
        Preferences::DeleteAll();
        Restart();
        SetOnline(c.isOnline);
        NimboMgr::decisionSettings = EveryoneIn(GroupA);
        NimboMgr::decisionSettings.endpoint = server->Url("/engage");
        // Loads, changes one field and saves, so the other saved settings stay as they were. The
        // race count decides the flag: 0 races gives ttexclude=true, 3 races gives false.
        SaveSettings saved = SaveController::Load();
        saved.TotalRaceAmount = c.races;
        SaveController::Save(saved);
        StartGame();
        std::string asked;
        // Tests for the prefix and runs to the end of the list, so the latest request counts when
        // earlier cases have left theirs in it.
        for (const std::string& target : server->Targets())
            if (target.rfind("/engage?", 0) == 0) asked = target;
        EXPECT_THAT(asked, HasSubstr(c.query)) << c.isOnline << " " << c.races;
        // The substring check alone would not notice an unwanted excludeUser: the query expected
        // online after 3 races is also the beginning of the offline one.
        EXPECT_EQ(asked.find("excludeUser") != std::string::npos, !c.isOnline) << "left out unless the player is to be excluded";
        EXPECT_EQ(test.State(), ABTestState::Included) << "the endpoint's answer rules, not the local campaign";
    }
}

TEST_F(AbTestServiceTest, WithoutTestDataNothingRunsAndTheServiceSaysSo) {
    NimboWrapper::Instance();
    auto* lone = GameObject::Create("Lone")->AddComponent<ABTestController>();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no AB test data"));
    EXPECT_FALSE(lone->waitingForABTest);
    // Added after the lone controller has run its frames, so the single outcome counted below
    // comes from the direct call to Initialize.
    AbTestService::OnRecievedConfiguration().Add([this](ABTestData* data, const std::string& group) { outcomes.emplace_back(data, group); });
    // Null data is reported as an error, but the outcome is still raised, with null data and an
    // empty group, so a listener waiting for it gets its answer.
    AbTestService::Initialize(*lone, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "===AB Test Service::Error, AB test data is NULL!"));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].first, nullptr);
    EXPECT_EQ(outcomes[0].second, "");
}

TEST_F(AbTestServiceTest, OnlyTheBGroupTurnsTheImprovedOpponentsOn) {
    auto* component = GameObject::Create("Easy")->AddComponent<Update1_easyDifficulty>();
    ASSERT_EQ(Update1_easyDifficulty::Instance(), component);
    // Runs with both settings of the two fields, so the result must follow them and not a fixed
    // value. With isDefault true, GroupA gives true and GroupB gives false; with isDefault false
    // it is the reverse.
    for (const bool isDefault : {false, true}) {
        component->AIImprovedDefault = isDefault;
        component->AIImprovedNew = !isDefault;
        for (const char* result : {GroupA, "Control", "", "Update1_easyDifficultyb"}) {
            component->HandleResponse(result);
            EXPECT_EQ(component->AIImproved, isDefault) << result;
        }
        component->HandleResponse(GroupB);
        EXPECT_EQ(component->AIImproved, !isDefault);
    }
    auto* second = GameObject::Create("Second")->AddComponent<Update1_easyDifficulty>();
    EXPECT_EQ(Update1_easyDifficulty::Instance(), component) << "the first one stays the instance";
    EXPECT_NE(second, component);
}

TEST(ABTestSettingsTest, TheShippedTestIsUpdate1WithItsTwoGroups) {
    const std::optional<ABTestSettings> settings = ABTestSettings::Load();
    ASSERT_TRUE(settings);
    // The key in the loaded settings must equal the constant in the code, and the groups must
    // equal the names used above, so renaming either side alone fails here.
    EXPECT_EQ(settings->test.test_key, Update1_easyDifficulty::AbTest::testKey);
    EXPECT_THAT(settings->test.validResponses, ElementsAre(GroupA, GroupB));
    EXPECT_FALSE(settings->AIImprovedDefault);
    EXPECT_TRUE(settings->AIImprovedNew);
}

}  // namespace
