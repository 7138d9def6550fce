// The promise every advertising request answers with.
#include "publishing/NimboWrapper.h"
#include "publishing/Promise.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

// Checks the promise by itself, then the façade before its services are ready. A promise keeps its
// first result, runs the waiting handlers when it is resolved and runs later ones as soon as they
// are added. Requests made too early therefore answer false at once instead of staying pending.
TEST(PromiseTest, ResolvesOnceAndRunsLateHandlersAtOnce) {
    Promise p;
    std::vector<std::string> calls;
    p.Done([&](bool v) { calls.push_back(std::string("early ") + (v ? "true" : "false")); });
    EXPECT_TRUE(p.IsPending());
    p.Resolve(true);
    p.Resolve(false);
    EXPECT_TRUE(p.Value());
    p.Done([&](bool v) { calls.push_back(std::string("late ") + (v ? "true" : "false")); });
    EXPECT_THAT(calls, ::testing::ElementsAre("early true", "late true"));
}

TEST(PromiseTest, ThenChainsOnTheResult) {
    Promise p;
    // Then returns a second promise that waits for p and takes the function's result, so false
    // arrives here as true.
    Promise negated = p.Then([](bool v) { return !v; });
    EXPECT_TRUE(negated.IsPending());
    p.Resolve(false);
    EXPECT_TRUE(negated.IsResolved());
    EXPECT_TRUE(negated.Value());
}

class FacadeBeforeReadiness : public EngineTest {};

TEST_F(FacadeBeforeReadiness, QueriesAnswerFalseAndPromisesResolveFalseAtOnce) {
    NimboWrapper* nimbo = NimboWrapper::Instance();
    ASSERT_NE(nimbo, nullptr);
    EXPECT_FALSE(NimboWrapper::IsNimboReady);
    Promise placement = nimbo->ShowLocation(NimboLocation::backToMainMenu, false);
    EXPECT_TRUE(placement.IsResolved());
    EXPECT_FALSE(placement.Value());
    Promise reward = nimbo->ShowRV();
    EXPECT_TRUE(reward.IsResolved());
    EXPECT_FALSE(reward.Value());
    EXPECT_FALSE(nimbo->IsRVReady());
    EXPECT_FALSE(nimbo->IsMoreAppsReady());
    EXPECT_FALSE(nimbo->LogEvent("missionStarted", {{"missionID", 1}}));
    EXPECT_TRUE(nimbo->InitializeNimboCore());
    // The first call answers true; a repeated one answers false.
    EXPECT_FALSE(nimbo->InitializeNimboCore());
}
