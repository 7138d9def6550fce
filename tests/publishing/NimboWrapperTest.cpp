// The façade on the local services: leaderboard totals, placements and their promises,
// banners, music, rewarded advertisements, resumes, the back key and the debug switch.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "publishing/MoreApps.h"
#include "publishing/services/BannerService.h"
#include "publishing/services/NimboEventHub.h"
#include "publishing/services/SocialService.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "support/PublishingTest.h"

#include <gmock/gmock.h>

#include <climits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records what an event carried while it lives.
template <class... T>
struct Recorder {
    // The handler holds a pointer to this recorder, so the destructor must unsubscribe before the
    // object goes; otherwise a later event would write into a dead recorder.
    explicit Recorder(Event<T...>& e) : event(e) {
        // The fold pushes every value the event carries, in order. For Recorder<> there is nothing
        // to push and count alone grows.
        subscription = event.Add([this](T... value) { (values.push_back(value), ...); ++count; });
    }
    ~Recorder() { event.Remove(subscription); }
    Event<T...>& event;
    EventSubscription subscription;
    std::vector<bool> values;
    int count = 0;
};

// The scores the leaderboard received, in order.
std::vector<int> SentScores(const LogCapture& log) {
    std::vector<int> scores;
    for (const auto& line : log.Lines()) {
        // rfind with position 0 matches at the start of the line or not at all. The rest of the
        // line is then the number: "... score 15" gives 15.
        const std::string prefix = "NimboSocial: leaderboard test_board score ";
        if (line.message.rfind(prefix, 0) == 0) scores.push_back(std::stoi(line.message.substr(prefix.size())));
    }
    return scores;
}

}  // namespace

class NimboWrapperTest : public PublishingTest {
protected:
    // 600 frames are ten seconds at 60 frames a second, well beyond the two or three seconds a
    // card counts down, so a card that never closes fails the test instead of hanging it.
    static void WatchToTheEnd() { ASSERT_TRUE(FramesUntil([] { return !Overlay().IsOpen(); }, 600)); }
    // Needs a façade that is ready, since the manager and its banner service are dereferenced
    // without a test.
    static BannerService& Banner() { return *NimboWrapper::Instance()->Manager()->Banners(); }
};

TEST_F(NimboWrapperTest, LeaderboardReportsAddUpAndOnlyAGrowingTotalIsSent) {
    NimboWrapper* nimbo = ReadyFacade();
    LogCapture log;
    nimbo->RequestUpdateLeaderboard(10);
    nimbo->RequestUpdateLeaderboard(5);
    // What goes out is the running total, not the single report: 10, then 10 + 5 = 15. The total
    // is stored too, so the next run can go on from it.
    EXPECT_THAT(SentScores(log), ElementsAre(10, 15));
    EXPECT_EQ(HCKeyStore::GetInt("LastReportedLeaderboardScore"), 15);

    nimbo->RequestUpdateLeaderboard(0);
    nimbo->RequestUpdateLeaderboard(-3);
    EXPECT_THAT(SentScores(log), ElementsAre(10, 15)) << "zero and negative scores send nothing";
    EXPECT_EQ(nimbo->LastReportedLeaderboardScore(), 15);

    // 15 + INT_MAX does not fit in an int, so the total has to stop at INT_MAX.
    nimbo->RequestUpdateLeaderboard(INT_MAX);
    EXPECT_EQ(nimbo->LastReportedLeaderboardScore(), INT_MAX) << "a huge score must not wrap the total negative";
    EXPECT_EQ(nimbo->Manager()->Social()->PlayerScore("test_board"), INT_MAX);
}

TEST_F(NimboWrapperTest, TheTotalGoesOnFromTheStoredOneAndWaitsForTheServices) {
    // Stored before the façade is first asked for, as if an earlier run had left it.
    HCKeyStore::SetInt("LastReportedLeaderboardScore", 20);
    NimboWrapper* nimbo = NimboWrapper::Instance();
    LogCapture log;
    nimbo->RequestUpdateLeaderboard(5);
    EXPECT_TRUE(log.Contains("NimboWrapper socialService=null"));
    EXPECT_EQ(HCKeyStore::GetInt("LastReportedLeaderboardScore"), 20) << "nothing is sent before the services are ready";
    ReadyFacade();
    nimbo->RequestUpdateLeaderboard(5);
    // 20 + 5 = 25 shows that the report made before readiness was dropped, not queued; had it been
    // kept, the total would be 30.
    EXPECT_THAT(SentScores(log), ElementsAre(25));
}

TEST_F(NimboWrapperTest, RefusedPlacementsResolveFalseAtOnceAndLeaveTouchesUnblocked) {
    NimboWrapper* nimbo = ReadyFacade();
    // An interstitial opens the pacing interval; the next one within it is refused.
    Promise first = nimbo->ShowLocation(NimboLocation::postLevel, false);
    ASSERT_TRUE(nimbo->IsInterstitialVisible());
    WatchToTheEnd();
    EXPECT_TRUE(first.Value());

    // The cases run in this order and build on each other: the interval is still open from the
    // card above, the second case leaves a card open, and the third closes it before turning
    // advertising off.
    struct Case {
        const char* why;
        std::function<void()> arrange;
        NimboLocation location;
    } cases[] = {
        {"within the pacing interval", [] {}, NimboLocation::backToMainMenu},
        {"another card is open", [] { NimboWrapper::Instance()->ShowLocation(NimboLocation::moreApps, false); }, NimboLocation::moreApps},
        {"advertising is off", [] { Overlay().Close(); SaveController::DisableAds(); }, NimboLocation::moreApps},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Made after arrange, so the touches blocked and released by the arranging itself are not
        // recorded. What remains is the single false of the refusal, which frees the touches
        // without ever blocking them.
        Recorder<bool> touches(NimboWrapper::BlockTouchesEvent());
        Promise refused = nimbo->ShowLocation(c.location, false);
        EXPECT_TRUE(refused.IsResolved()) << c.why;
        EXPECT_FALSE(refused.Value()) << c.why;
        EXPECT_THAT(touches.values, ElementsAre(false)) << c.why;
    }
}

TEST_F(NimboWrapperTest, APlacementCardResolvesWhenItClosesAndBlocksTouchesMeanwhile) {
    NimboWrapper* nimbo = ReadyFacade();
    // Both recorders must exist before the card opens, because the first true is raised while
    // ShowLocation runs.
    Recorder<bool> touches(NimboWrapper::BlockTouchesEvent());
    Recorder<bool> music(NimboWrapper::PauseGameMusicEvent());
    Promise shown = nimbo->ShowLocation(NimboLocation::postLevel, false);
    EXPECT_TRUE(shown.IsPending());
    EXPECT_FALSE(NimboWrapper::shouldPlayMusic);
    // One of the card's two seconds, at 60 frames a second.
    Frames(60);
    EXPECT_TRUE(shown.IsPending()) << "the card counts down for 2 seconds";
    WatchToTheEnd();
    EXPECT_TRUE(shown.Value());
    EXPECT_THAT(touches.values, ElementsAre(true, false));
    EXPECT_THAT(music.values, ElementsAre(true, false));
    EXPECT_TRUE(NimboWrapper::shouldPlayMusic);
}

TEST_F(NimboWrapperTest, OutcomeNoticesWithNothingPendingOnlyBringBackAWantedBanner) {
    NimboWrapper* nimbo = ReadyFacade();
    // Leaves a resolved promise behind, so the notices raised by hand below find no request
    // waiting for them.
    Promise earlier = nimbo->ShowLocation(NimboLocation::moreApps, false);
    WatchToTheEnd();
    ASSERT_TRUE(earlier.Value());

    EXPECT_TRUE(nimbo->ShowBanner());
    // Taken down at the service and not through the façade, which therefore still counts the
    // banner as wanted.
    Banner().Hide();  // the services took it down for a full-screen card
    NimboEventHub::PlacementClosed().Raise("postLevel");
    EXPECT_TRUE(Banner().IsShowing()) << "a wanted banner comes back";
    EXPECT_TRUE(earlier.Value());

    // Hiding through the façade withdraws the wish itself, so the next notice has nothing to bring
    // back.
    nimbo->HideBanner();
    NimboEventHub::PlacementShowFailed().Raise("postLevel");
    EXPECT_FALSE(Banner().IsShowing()) << "an unwanted banner stays away";
}

TEST_F(NimboWrapperTest, TheFirstNewSessionOfARunRaisesNoReturnEventLaterOnesDo) {
    NimboMgr::settings.sessionStartCardSeconds = 0.5f;
    NimboWrapper* nimbo = ReadyFacade();
    Recorder<> newSession(NimboWrapper::ReturnFromBackgroundNewSession());
    const DateTime start(2026, 5, 1, 12, 0, 0, DateTimeKind::Local);
    // Leaves at start plus minutesLater and returns the given seconds after that. away(10, 6 * 60)
    // leaves at 12:10 and is back at 12:16; the moved clock supplies the absence, so the test need
    // not wait.
    auto away = [&](int minutesLater, double seconds) {
        Clock::SetNowForTesting(start.AddMinutes(minutesLater));
        ApplicationControl::SetInBackground(true);
        Clock::SetNowForTesting(start.AddMinutes(minutesLater).AddSeconds(seconds));
        ApplicationControl::SetInBackground(false);
    };
    FramesUntil([] { return NimboWrapper::Instance()->SessionStartState == SessionStateState::PendingView; }, 120);

    away(0, 60);  // a short break: a plain resume
    EXPECT_EQ(newSession.count, 0);
    // Six minutes away count as a new session where one minute did not. This first one raises no
    // event but still owes the session start card.
    away(10, 6 * 60);
    EXPECT_EQ(newSession.count, 0) << "the first new session of a run only counts as the start";
    // A session start is owed: its card shows once it has loaded again.
    EXPECT_TRUE(FramesUntil([&] { return nimbo->IsInterstitialVisible(); }, 120));
    EXPECT_EQ(Overlay().Placement(), "sessionStart");
    WatchToTheEnd();

    // Away from 12:30 to 12:36: the second new session of the run, and the first to raise the
    // event.
    away(30, 6 * 60);
    EXPECT_EQ(newSession.count, 1);
    // The set time is shared by all users of the clock, so it is given back for the tests that
    // follow.
    Clock::UseSystemTime();
}

TEST_F(NimboWrapperTest, RewardedCardsPayOnlyWhenWatchedToTheEnd) {
    NimboWrapper* nimbo = ReadyFacade();
    Recorder<bool> closed(NimboWrapper::RVClosedEvent());
    ASSERT_TRUE(nimbo->IsRVReady());
    Promise watched = nimbo->ShowRV();
    EXPECT_FALSE(nimbo->IsRVReady()) << "one at a time";
    WatchToTheEnd();
    EXPECT_TRUE(watched.Value());

    Promise closedEarly = nimbo->ShowRV();
    // Half a second at 60 frames a second, before the reward is earned.
    Frames(30);
    Overlay().Close();
    // Closing early must still settle the promise, with false, or the caller would wait for ever.
    EXPECT_TRUE(closedEarly.IsResolved());
    EXPECT_FALSE(closedEarly.Value());
    // The event carries the same results as the two promises, in the same order.
    EXPECT_THAT(closed.values, ElementsAre(true, false));

    SaveController::DisableAds();
    Promise none = nimbo->ShowRV();
    EXPECT_TRUE(none.IsResolved());
    EXPECT_FALSE(none.Value());
    EXPECT_FALSE(Overlay().IsOpen());
}

TEST_F(NimboWrapperTest, ARewardedResultWithoutARequestOnlyWarns) {
    ReadyFacade();
    LogCapture log;
    Recorder<bool> closed(NimboWrapper::RVClosedEvent());
    NimboEventHub::RewardedClosed().Raise(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "get rv result, promise is null!"));
    // The event is raised even when no promise is there to take the result.
    EXPECT_THAT(closed.values, ElementsAre(true));
}

TEST_F(NimboWrapperTest, ATappedBannerCoversTheGameAndPausesItsMusic) {
    NimboWrapper* nimbo = ReadyFacade();
    Recorder<> display(NimboWrapper::NimboBannerDisplayEvent());
    Recorder<bool> music(NimboWrapper::PauseGameMusicEvent());
    ASSERT_TRUE(nimbo->ShowBanner());
    Banner().Click();
    EXPECT_EQ(display.count, 1);
    EXPECT_FALSE(NimboWrapper::shouldPlayMusic);
    EXPECT_FALSE(Banner().IsShowing()) << "the opened card covers the strip";
    WatchToTheEnd();
    EXPECT_THAT(music.values, ElementsAre(true, false));
    EXPECT_TRUE(NimboWrapper::shouldPlayMusic);
    // The strip was hidden by the card, not by the façade's HideBanner, so it returns when the
    // card closes.
    EXPECT_TRUE(Banner().IsShowing());
}

TEST_F(NimboWrapperTest, TheBackKeyClosesWhatTheServicesShowAndNothingElse) {
    NimboWrapper* nimbo = ReadyFacade();
    // False tells the caller that the key was not used here and is free for the game.
    EXPECT_FALSE(nimbo->HandleBackButton());
    Promise shown = nimbo->ShowLocation(NimboLocation::moreApps, false);
    EXPECT_TRUE(nimbo->HandleBackButton());
    // Unlike a rewarded card, a placement counts as shown however early it is closed.
    EXPECT_TRUE(shown.Value()) << "a placement closed by the player was shown";
    EXPECT_FALSE(Overlay().IsOpen());
}

TEST_F(NimboWrapperTest, DebugDisableAdsStopsBannersInEveryBuildAndPlacementsInDebugBuilds) {
    NimboWrapper* nimbo = ReadyFacade();
    ASSERT_TRUE(nimbo->ShowBanner());
    nimbo->SetDebugDisableAds(true);
    EXPECT_TRUE(nimbo->DebugDisableAds());
    // The switch is written to the key store, so it is kept as a setting and not just in memory.
    EXPECT_EQ(HCKeyStore::GetInt("DebugHideAds"), 1);
    EXPECT_FALSE(Banner().IsShowing()) << "switching it on takes the banner down";
    EXPECT_FALSE(nimbo->ShowBanner());
    Promise placement = nimbo->ShowLocation(NimboLocation::moreApps, false);
#ifdef NDEBUG
    EXPECT_TRUE(placement.IsPending()) << "release builds still show placements";
#else
    EXPECT_FALSE(placement.IsPending());
    EXPECT_FALSE(placement.Value());
#endif
}

TEST_F(NimboWrapperTest, MoreAppsAppearsAtReadinessAndWaitsForItsCard) {
    GameObject* object = GameObject::Create("MoreAppsButton");
    auto* button = object->AddComponent<MoreApps>();
    EXPECT_FALSE(object->ActiveSelf()) << "hidden until the services are ready";
    // Offline (no ping address here) the more-games card is not offered.
    ReadyFacade();
    EXPECT_TRUE(object->ActiveSelf());
    LogCapture log;
    button->OnClick();
    EXPECT_TRUE(log.Contains("Requesting MoreApps"));
    // The first line is logged on the click and the second would follow once the card is known to
    // be ready. Offline the click stops between them.
    EXPECT_FALSE(log.Contains("Sending MoreApps Request"));
    EXPECT_FALSE(Overlay().IsOpen());
}
