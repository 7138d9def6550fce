// The start-up scene: when the main scene loads, with and without a session-start card, and
// a break in the background before the services are ready; the splash and its bar.
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlow.h"
#include "publishing/LoadGameScene.h"
#include "publishing/LoadingBar.h"
#include "publishing/ServiceOverlayView.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "scenes/wiring/StartupScene.h"
#include "support/PublishingTest.h"

#include <algorithm>

// Plays the start-up from loading scene 0 to the arrival of the main scene and measures when
// things happen. SetUp registers two bare scenes and two handlers that note the unscaled time of
// service readiness and of the main scene's load. A test first sets NimboMgr::settings and any
// saved state, then loads scene 0 and steps frames until the moment it is after. Most checks
// compare the gap between the two noted times with an expected number of seconds, allowing three
// frames of slack.
class LoadGameSceneTest : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        SceneManager::RegisterScene(0, "Startup", [](Scene&) { GameObject::Create("SceneLoader")->AddComponent<LoadGameScene>(); });
        SceneManager::RegisterScene(1, "Main", [](Scene&) { GameObject::Create("Main"); });
        loadedSubscription = SceneManager::SceneLoaded().Add([this](Scene& scene, LoadSceneMode) {
            if (scene.BuildIndex() == 1) mainLoadedAt = Time::UnscaledTime();
        });
        readySubscription = NimboWrapper::NimboReadyEvent().Add([this] { readyAt = Time::UnscaledTime(); });
    }

    void TearDown() override {
        // Both handlers write to this fixture, so they are taken off before the base class tears
        // down the rest.
        SceneManager::SceneLoaded().Remove(loadedSubscription);
        NimboWrapper::NimboReadyEvent().Remove(readySubscription);
        PublishingTest::TearDown();
    }

    // The default limit of 1200 frames is 20 seconds of game time; running out returns false, and
    // the calling test fails.
    bool RunUntilMainLoaded(int limit = 1200) {
        return FramesUntil([this] { return mainLoadedAt >= 0; }, limit);
    }

    static constexpr double frame = 1.0 / 60;
    // Minus one means "not yet". Zero would not do, as it is a valid time.
    double readyAt = -1;
    double mainLoadedAt = -1;
    EventSubscription loadedSubscription;
    EventSubscription readySubscription;
};

TEST_F(LoadGameSceneTest, WithoutASessionStartCardTheMainSceneLoadsTwoSecondsAfterReadiness) {
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilMainLoaded());
    EXPECT_NEAR(mainLoadedAt - readyAt, 2.0, 3 * frame);
    EXPECT_FALSE(Overlay().IsOpen());
    // The loader is not gone in the very frame the main scene arrives, so the checks below allow
    // it two more.
    Frames(2);
    EXPECT_EQ(Object::FindFirstObjectByType<LoadGameScene>(), nullptr) << "the loader goes once its work is done";
    EXPECT_TRUE(NimboWrapper::areBannersActive) << "it asks for the banner once the main scene is in";
}

TEST_F(LoadGameSceneTest, AdvertisingOffAlsoLoadsAfterTwoSeconds) {
    SaveController::DisableAds();
    // A card would be ready well before the two seconds are up. The state still being Loading at
    // the end thus shows that advertising being off kept it away, not slowness.
    NimboMgr::settings.sessionStartCardSeconds = 0.5f;
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilMainLoaded());
    EXPECT_NEAR(mainLoadedAt - readyAt, 2.0, 3 * frame);
    EXPECT_EQ(NimboWrapper::Instance()->SessionStartState, SessionStateState::Loading);
}

TEST_F(LoadGameSceneTest, ACardPendingAfterHalfASecondShowsAndTheMainSceneLoadsWhenItCloses) {
    NimboMgr::settings.sessionStartCardSeconds = 0.5f;
    NimboMgr::settings.cardCountdownSeconds = 3;
    SceneManager::LoadScene(0);
    ASSERT_TRUE(FramesUntil([] { return NimboWrapper::Instance()->IsInterstitialVisible(); }, 600));
    EXPECT_NEAR(Time::UnscaledTime() - readyAt, 0.5, 3 * frame);
    EXPECT_EQ(Overlay().Placement(), "sessionStart");
    // 150 frames are 2.5 seconds, from 0.5 to 3.0 after readiness: past the time-out at 2.0 and
    // still short of the card's end at 3.5.
    Frames(150);  // past the 2-second time-out: it was cancelled
    EXPECT_LT(mainLoadedAt, 0);
    ASSERT_TRUE(RunUntilMainLoaded());
    EXPECT_FALSE(Overlay().IsOpen());
    // Half a second until the card shows plus its 3-second countdown.
    EXPECT_NEAR(mainLoadedAt - readyAt, 3.5, 3 * frame);
}

TEST_F(LoadGameSceneTest, AFirstTimePlayersSessionOpensWithoutACard) {
    NimboMgr::settings.sessionStartCardSeconds = 0.5f;
    // Asks for one finished race, and none has been saved, so the two-second path applies although
    // a card could have been ready after half a second.
    NimboMgr::settings.sessionStartAfterRaces = 1;
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilMainLoaded());
    EXPECT_NEAR(mainLoadedAt - readyAt, 2.0, 3 * frame);
    EXPECT_EQ(NimboWrapper::Instance()->SessionStartState, SessionStateState::Loading) << "no card was loaded";
}

TEST_F(LoadGameSceneTest, APlayerWhoHasFinishedARaceGetsTheCard) {
    NimboMgr::settings.sessionStartCardSeconds = 0.5f;
    NimboMgr::settings.sessionStartAfterRaces = 1;
    // Writes the saved count directly, which meets the threshold of 1 without running a race. It
    // has to be there before the scene loads.
    HCKeyStore::SetInt(SaveController::TotalRaceAmountKey, 1);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(FramesUntil([] { return NimboWrapper::Instance()->IsInterstitialVisible(); }, 600));
    EXPECT_NEAR(Time::UnscaledTime() - readyAt, 0.5, 3 * frame);
}

TEST_F(LoadGameSceneTest, AClosedCardAlsoLetsTheGameGoOn) {
    NimboMgr::settings.sessionStartCardSeconds = 0.5f;
    // A 30-second countdown cannot run out within the five frames allowed below, so only the Close
    // call can have let the main scene in.
    NimboMgr::settings.cardCountdownSeconds = 30;
    SceneManager::LoadScene(0);
    ASSERT_TRUE(FramesUntil([] { return NimboWrapper::Instance()->IsInterstitialVisible(); }, 600));
    Overlay().Close();
    ASSERT_TRUE(RunUntilMainLoaded(5));
}

TEST_F(LoadGameSceneTest, ABreakBeforeReadinessStartsTheServicesAgain) {
    // Readiness takes a second, about 60 frames, so the break after 10 frames falls well before
    // it.
    NimboMgr::settings.readyDelaySeconds = 1;
    LogCapture log;
    SceneManager::LoadScene(0);
    Frames(10);
    ApplicationControl::SetInBackground(true);
    Frames(2);
    ApplicationControl::SetInBackground(false);
    // One line from the scene's own start and one from the break.
    EXPECT_EQ(log.Count("Load Game Scene:: InitializeNimbo"), 2);
    EXPECT_TRUE(log.Contains("Load Game Scene:: OnApplicationPause"));
    ASSERT_TRUE(RunUntilMainLoaded());
    ApplicationControl::SetInBackground(true);
    ApplicationControl::SetInBackground(false);
    EXPECT_EQ(log.Count("Load Game Scene:: InitializeNimbo"), 2) << "once ready, a break starts nothing";
}

// While the services and the card give no steps the bar sweeps, honestly empty; once the main
// scene is asked for it fills with the real steps (main scene there, track scene there), the
// splash stays over the game through both loads and fades once the track is in.
TEST_F(LoadGameSceneTest, TheSplashSweepsWhileWaitingThenFillsWithTheLoadsAndFadesWhenTheTrackIsIn) {
    // Stands in for the track's progress and stays at 0 until the test raises it, which holds the
    // splash in its half-filled state for as long as needed.
    int trackPercent = 0;
    GameFlow::Bind(FlowQuery::TrackLoadPercent, [&trackPercent]() -> std::optional<int> { return trackPercent; });
    // Takes the place of the bare scene 0 from SetUp, as the splash and its bar come with the real
    // one. It must be registered before the load.
    SceneManager::RegisterScene(0, "Startup", BuildStartupScene);
    SceneManager::LoadScene(0);
    Frames(1);
    LoadingBar* bar = Object::FindFirstObjectByType<LoadingBar>();
    ASSERT_NE(bar, nullptr);
    Image* fill = bar->fill.Get();
    RectTransform* sweep = bar->sweep.Get();
    ASSERT_TRUE(fill && sweep);
    std::vector<float> sweepAt;
    // The checks sit inside the condition so that they run on each frame of the wait, not just at
    // its end. They stop as soon as the main scene is in, when the bar begins to fill.
    FramesUntil([&] {
        if (mainLoadedAt < 0) {
            EXPECT_EQ(fill->FillAmount(), 0) << "nothing to count while waiting";
            EXPECT_TRUE(sweep->GetGameObject().ActiveSelf());
            sweepAt.push_back(sweep->AnchoredPosition().x);
        }
        return mainLoadedAt >= 0;
    });
    // The wait lasts about two seconds, so more than 60 samples are expected; too few would make
    // the range measured below meaningless.
    ASSERT_GT(sweepAt.size(), 60u);
    const auto [least, most] = std::minmax_element(sweepAt.begin(), sweepAt.end());
    EXPECT_GT(*most - *least, 300) << "the segment sweeps along the bar";

    Frames(1);
    EXPECT_EQ(fill->FillAmount(), 0.5f) << "the main scene is one of the two steps";
    Frames(1);
    ASSERT_EQ(Object::FindFirstObjectByType<LoadGameScene>(), nullptr) << "the loader goes with the start-up scene";
    // The raw fill and sweep pointers belong to the splash, so its survival is settled here before
    // they are read again.
    ASSERT_NE(Object::FindFirstObjectByType<LoadingBar>(), nullptr) << "the splash stays while the track loads";
    EXPECT_FALSE(sweep->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f) << "still waiting for the track";
    trackPercent = 100;
    Frames(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    // Half a second for the fade. From here on bar, fill and sweep may point to destroyed objects
    // and must not be used.
    Frames(30);
    EXPECT_EQ(Object::FindFirstObjectByType<LoadingBar>(), nullptr) << "faded and gone";
    EXPECT_NE(Object::FindFirstObjectByType<ServiceOverlayView>(), nullptr);
    // The bound query refers to the local trackPercent, so it must not outlive this test.
    GameFlow::Unbind(FlowQuery::TrackLoadPercent);
}
