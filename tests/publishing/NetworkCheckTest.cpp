// The connectivity check against a server on 127.0.0.1, and the façade's requests that need
// the network, online and offline.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Button.h"
#include "publishing/MoreApps.h"
#include "publishing/NetworkCheck.h"
#include "publishing/NoInternetButton.h"
#include "publishing/NoInternetHUD.h"
#include "publishing/services/ServiceOverlay.h"
#include "support/LocalHttpServer.h"
#include "support/PublishingTest.h"

#include <gmock/gmock.h>

#include <memory>

// Drives the connectivity check against a local HTTP server whose answer is chosen by the path
// asked for, then the façade's requests that depend on the check's verdict. A frame-start system
// serves the server and polls the web requests, so an exchange moves on while frames run and
// stands still between them. Progress is measured by counting a log line, and the results by two
// event counters. The second fixture takes the no-connection message alone, with a hand-made
// panel, and follows its open state through showing, hiding and the end of the hiding frame.
class NetworkCheckTest : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        server = std::make_unique<LocalHttpServer>();
        ASSERT_TRUE(server->IsListening());
        Engine::AddSystem(LoopPhase::FrameStart, [this] {
            // A test may drop the server while this system goes on running, so the pointer is
            // tested each frame. Polling must continue even then, or a request to the stopped
            // server would never be seen to fail.
            if (server) server->Service();
            WebRequest::PollAll();
        });
    }

    // A check on its own object, counting its events.
    NetworkCheck* StartCheck(const std::string& path) {
        // The address belongs to the class, not to the object, so it has to be in place before the
        // component starts testing. The handlers below are added before another frame runs, so no
        // answer can slip past them.
        NetworkCheck::SetNetworkCheckUrl(server->Url(path));
        auto* check = GameObject::Create("Check")->AddComponent<NetworkCheck>();
        check->Connected.Add([this] { ++connected; });
        check->Disconnected.Add([this] { ++disconnected; });
        return check;
    }

    // Runs until the check has tested `tests` more times (one test every 5 seconds).
    void RunTests(int tests) {
        // Counts are compared with the value before the wait, because the log also holds lines
        // from earlier calls. With tests = 2 on a fresh check the loop ends at the second line and
        // the wait after it at the third. A failed ASSERT here leaves this helper, not the calling
        // test.
        for (int i = 0; i < tests; ++i) {
            const int before = log.Count("Network Check::Testing Connection");
            ASSERT_TRUE(FramesUntilReal([&] { return log.Count("Network Check::Testing Connection") > before; }));
        }
        const int before = log.Count("Network Check::Testing Connection");
        // Lets the last test's request finish before the next begins.
        ASSERT_TRUE(FramesUntilReal([&] { return log.Count("Network Check::Testing Connection") > before; }));
    }

    std::unique_ptr<LocalHttpServer> server;
    LogCapture log;
    int connected = 0;
    int disconnected = 0;
};

TEST_F(NetworkCheckTest, OnlineOnceAnAnswerArrivesAndConnectedIsRaisedOnce) {
    NetworkCheck* check = StartCheck("/hello");
    EXPECT_FALSE(check->HasInternetConnection()) << "offline until the first answer";
    RunTests(2);
    EXPECT_TRUE(check->HasInternetConnection());
    EXPECT_EQ(connected, 1) << "two good tests in a row raise Connected once";
    EXPECT_EQ(disconnected, 0);
}

TEST_F(NetworkCheckTest, AnEmptyAnswerIsOfflineWithoutADisconnectFromOffline) {
    NetworkCheck* check = StartCheck("/empty");
    RunTests(2);
    EXPECT_FALSE(check->HasInternetConnection());
    EXPECT_EQ(connected, 0);
    // Both tests fail here, yet the event stays silent: it marks the change from online to
    // offline, not a failed test.
    EXPECT_EQ(disconnected, 0) << "it was never online";
}

TEST_F(NetworkCheckTest, AStoppedServerTakesTheGameOfflineOnce) {
    NetworkCheck* check = StartCheck("/hello");
    // Returns when the second test begins, so the first one's answer has already been taken in.
    RunTests(1);
    ASSERT_TRUE(check->HasInternetConnection());
    server.reset();
    // The first of these tests makes the change to offline; the second finds the check offline
    // already and must not raise the event again.
    RunTests(2);
    EXPECT_FALSE(check->HasInternetConnection());
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(disconnected, 1);
}

TEST_F(NetworkCheckTest, RequestsThatNeedTheNetworkShowTheMessageOfflineAndWorkOnline) {
    NetworkCheck::SetNetworkCheckUrl(server->Url("/empty"));
    GameObject* hudObject = GameObject::Create("NoInternetHUD");
    auto* hud = hudObject->AddComponent<NoInternetHUD>();
    NimboWrapper* nimbo = ReadyFacade();
    ASSERT_FALSE(nimbo->HasInternetConnection());

    nimbo->RequestRateUs(false);
    EXPECT_FALSE(hud->IsActive()) << "a request the player did not make shows nothing offline";
    EXPECT_TRUE(nimbo->NoInternetConnectionPopup());
    EXPECT_TRUE(hud->IsActive());
    // The message is hidden after each request, so that the next IsActive check proves the next
    // request brought it up by itself.
    hud->Hide();
    nimbo->RequestOpenLeaderboard();
    EXPECT_TRUE(hud->IsActive());
    hud->Hide();
    // This query has a side effect: offline, it shows the message as well as answering false.
    EXPECT_FALSE(nimbo->IsMoreAppsReady());
    EXPECT_TRUE(hud->IsActive());
    hud->Hide();
    EXPECT_FALSE(Overlay().IsOpen());

    NetworkCheck::SetNetworkCheckUrl(server->Url("/hello"));
    // The façade's check picks up the new address at a later test, so the wait runs in real time
    // rather than for a fixed number of frames.
    ASSERT_TRUE(FramesUntilReal([&] { return nimbo->HasInternetConnection(); }));
    EXPECT_FALSE(nimbo->NoInternetConnectionPopup());
    EXPECT_TRUE(nimbo->IsMoreAppsReady());
    nimbo->RequestOpenLeaderboard();
    EXPECT_EQ(Overlay().Kind(), OverlayKind::LeaderboardDialog);
    Overlay().Close();
    nimbo->RequestRateUs(true);
    EXPECT_EQ(Overlay().Kind(), OverlayKind::RateUsDialog);
    EXPECT_FALSE(hud->IsActive());
    Overlay().Close();

    // The more-games button waits, not clickable, for its card.
    GameObject* object = GameObject::Create("MoreAppsButton");
    auto* button = object->AddComponent<Button>();
    object->AddComponent<MoreApps>();
    // The services are ready by now, so the button's object stays active instead of waiting
    // hidden.
    ASSERT_TRUE(object->ActiveSelf());
    button->Click();
    EXPECT_EQ(Overlay().Kind(), OverlayKind::PlacementCard);
    EXPECT_FALSE(button->Interactable());
    Overlay().Close();
    EXPECT_TRUE(button->Interactable());
}

class NoInternetHUDTest : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        GameObject* object = GameObject::Create("NoInternetHUD");
        panel = GameObject::Create("MessagePanel", &object->GetTransform());
        // Starts hidden, so a visible panel later can only come from Show.
        panel->SetActive(false);
        hud = object->AddComponent<NoInternetHUD>();
        hud->messagePanel = panel;
    }
    GameObject* panel = nullptr;
    NoInternetHUD* hud = nullptr;
};

TEST_F(NoInternetHUDTest, TheBackKeyHidesItButItCountsAsOpenForTheRestOfThatFrame) {
    hud->Show();
    // A second Show must not stack: one press of the back key still has to hide the message.
    hud->Show();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(hud->IsActive());
    bool seenDuringFrame = false;
    // Runs after the message's Update in the same frame, as a screen checking for pop-ups would.
    struct Watcher : Component {
        NoInternetHUD* hud = nullptr;
        bool* seen = nullptr;
        void LateUpdate() override {
            // These two answers differ like this just in the frame that hides the message. A
            // screen that asked IsActive alone would take the same key press as its own.
            if (!hud->IsActive() && hud->WasActiveLastFrame()) *seen = true;
        }
    };
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->hud = hud;
    watcher->seen = &seenDuringFrame;
    InputFeed::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(hud->IsActive());
    EXPECT_FALSE(hud->WasActiveLastFrame()) << "cleared at the end of the hiding frame";
}

TEST_F(NoInternetHUDTest, HidingTwiceRunsTheHideStepsOnceAndTheButtonHidesIt) {
    hud->Show();
    hud->Hide();
    // The Hide before it leaves the open flag to be cleared at the end of the frame; this Show has
    // to cancel that, or the message would be visible yet count as closed.
    hud->Show();
    Frames(1);
    EXPECT_TRUE(hud->WasActiveLastFrame()) << "showing again in the hiding frame keeps it counted as open";
    hud->Hide();
    hud->Hide();
    EXPECT_FALSE(panel->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(hud->WasActiveLastFrame());
    hud->Show();
    // The button is given no reference to the message; it has to find it by itself.
    GameObject::Create("Dismiss", &panel->GetTransform())->AddComponent<NoInternetButton>()->OnClick();
    EXPECT_FALSE(hud->IsActive());
}
