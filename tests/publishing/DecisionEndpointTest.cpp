// The decision service asking a decision endpoint, a server on 127.0.0.1: the parameters go as
// the query, a JSON object comes back as the answer, and every kind of failed answer is no answer.
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequest.h"
#include "publishing/services/DecisionService.h"
#include "publishing/services/NimboEventHub.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Sends decision requests over real HTTP to a loopback server and checks what the service
// announces. A test opens the preferences first, since the service keeps its user identifier
// there, then builds a service from Endpoint and calls Request. AnswerOf steps the server, the
// pending web requests and the service in turn until the service stops waiting. The outcome
// arrives through the EngagementComplete event and is collected in answers, so a failed exchange
// shows up there as an empty object and in the log as a warning.
class DecisionEndpointTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        server = std::make_unique<LocalHttpServer>();
        ASSERT_TRUE(server->IsListening());
        subscription = NimboEventHub::EngagementComplete().Add([this](const std::string& test, const nlohmann::json& answer) {
            answers.emplace_back(test, answer);
        });
    }
    void TearDown() override {
        NimboEventHub::EngagementComplete().Remove(subscription);
        Preferences::Close();
    }

    // Sets no campaign, so a group name in an answer can only have come over the wire.
    DecisionSettings Endpoint(const std::string& path, float timeoutSeconds = 5) const {
        DecisionSettings s;
        s.endpoint = server->Url(path);
        s.endpointTimeoutSeconds = timeoutSeconds;
        return s;
    }

    // Runs the service as the game loop does, in steps of real time, until it has answered.
    void AnswerOf(DecisionService& service) {
        // Twenty seconds is well above the longest time-out used here, 5 seconds. A service that
        // never finishes therefore ends in a failed check on answers instead of a hanging run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto last = std::chrono::steady_clock::now();
        while (service.IsWaiting() && std::chrono::steady_clock::now() < giveUp) {
            server->Service();
            WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto now = std::chrono::steady_clock::now();
            // Passes the measured time, not a fixed 2 ms: the sleep may last longer, and the
            // service's time-out has to keep pace with the real exchange.
            service.Tick(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }

    TempFolder folder;
    std::unique_ptr<LocalHttpServer> server;
    EventSubscription subscription;
    std::vector<std::pair<std::string, nlohmann::json>> answers;
};

TEST_F(DecisionEndpointTest, TheParametersGoAsTheQueryAndTheJsonAnswerComesBack) {
    // The transactionID beside the parameters shows that the object is handed on whole, not
    // reduced to its parameters.
    const nlohmann::json decided = {{"transactionID", 7}, {"parameters", {{"gldVersion", "Update1_easyDifficultyB"}}}};
    server->AddRoute("/engage", 200, decided.dump());
    DecisionService service(Endpoint("/engage"));
    service.Request("needGLD", {{"testName", std::string("Update1 easy&hard")}, {"ttexclude", true}, {"excludeUser", true}});
    AnswerOf(service);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "Update1 easy&hard");
    EXPECT_EQ(answers[0].second, decided);
    ASSERT_EQ(server->Targets().size(), 1u);
    // The decision point and user come first, then the parameters in the order given. The space
    // becomes %20 and the ampersand %26; left bare, the ampersand would end testName after
    // "Update1 easy".
    EXPECT_EQ(server->Targets()[0], "/engage?decisionPoint=needGLD&userID=" + service.UserId() +
                                        "&testName=Update1%20easy%26hard&ttexclude=true&excludeUser=true")
        << "each value encoded, so no value can add a parameter of its own";
}

TEST_F(DecisionEndpointTest, ARefusedSlowEmptyOrMalformedAnswerIsNoAnswer) {
    server->AddRoute("/broken", 200, "{\"parameters\": {\"gldVersion\": ");
    server->AddRoute("/list", 200, "[\"Update1_easyDifficultyB\"]");
    // Well-formed JSON of a little over 70 KB, so its size is the one reason to refuse it.
    server->AddRoute("/huge", 200, "{\"pad\": \"" + std::string(70 * 1024, 'x') + "\"}");
    struct Case {
        const char* what;
        const char* path;
        float timeoutSeconds;
        const char* warning;
    } cases[] = {
        {"refused", nullptr, 5, "no decision"},  // a port nobody listens on
        {"slow", "/stall", 0.3f, "did not answer within"},
        {"empty", "/empty", 5, "an empty answer"},
        {"malformed", "/broken", 5, "not a JSON object"},
        {"not an object", "/list", 5, "not a JSON object"},
        {"too large", "/huge", 5, "too large"},
        {"an error status", "/missing", 5, "HTTP status 404"},
    };
    for (const Case& c : cases) {
        answers.clear();
        // A fresh capture for each case, made before the service, so a warning from an earlier
        // case cannot satisfy this one.
        LogCapture log;
        DecisionSettings settings = Endpoint(c.path ? c.path : "/", c.timeoutSeconds);
        if (!c.path) settings.endpoint = "http://127.0.0.1:1/engage";
        DecisionService service(settings);
        service.Request("needGLD", {{"testName", std::string("Update1_easyDifficulty")}});
        AnswerOf(service);
        // Also guards the read of answers[0] below, as a failed ASSERT leaves the test.
        ASSERT_EQ(answers.size(), 1u) << c.what << ": no answer is an answer too";
        EXPECT_EQ(answers[0].second, nlohmann::json::object()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.what;
    }
}

}  // namespace
