// The rate-us popup over the results as a player answers it: its three ways out and what each
// reports and keeps, rate now offline and online, the "never" that holds for good, and the
// services' rate dialog it opens, which stays up over the results.
#include "ScreensTestSupport.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/WebRequest.h"
#include "publishing/NetworkCheck.h"
#include "publishing/NimboWrapper.h"
#include "publishing/NoInternetHUD.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "scenes/wiring/PublishingObjects.h"
#include "screens/RateUsHud.h"
#include "screens/RateUsService.h"
#include "support/LocalHttpServer.h"
#include "support/PublishingTestSettings.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <thread>

using ::testing::ElementsAre;

class RateUsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        NimboMgr::settings = PublishingTestSettings();
        RegisterMainScene([](GameController&) { BuildNoInternetHUD(); });
    }
    void TearDown() override {
        NetworkCheck::SetNetworkCheckUrl("");
        ScreensTest::TearDown();
    }

    // On the results with the rule's answer yes: the prompt opens as the game controller asks.
    void AskOnResults() {
        Reach(GameState::Score);
        Clock::SetNowForTesting(DateTime(2026, 7, 1, 18, 30, 0, DateTimeKind::Local));
        RateUsService::ShouldShowRateusPopup = true;
        RateUsHud::FromLocation = std::string("levelCompleted");
        RateUsService::Instance()->RequestRateUs();
        Frames(60);
        Clock::UseSystemTime();
    }

    // The façade with a connection: its check answered by a server on 127.0.0.1.
    NimboWrapper* Online() {
        server = std::make_unique<LocalHttpServer>();
        EXPECT_TRUE(server->IsListening());
        Engine::AddSystem(LoopPhase::FrameStart, [this] {
            if (server) server->Service();
            WebRequest::PollAll();
        });
        NetworkCheck::SetNetworkCheckUrl(server->Url("/hello"));
        NimboWrapper* nimbo = NimboWrapper::Instance();
        nimbo->InitializeNimboCore();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(NimboWrapper::IsNimboReady && nimbo->HasInternetConnection()) && std::chrono::steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(nimbo->HasInternetConnection());
        return nimbo;
    }

    std::unique_ptr<LocalHttpServer> server;
};

// Later, never and the back key each close the prompt onto the double-points popup and report
// their answer; the panel's origin is cleared and the time it was offered kept.
TEST_F(RateUsTest, EachAnswerClosesThePromptOntoTheDoublePoints) {
    struct Case {
        const char* answer;  // a button, or "" for the back key
        const char* result;
        bool never;
    } cases[] = {{"RateUsLaterButton", "later", false}, {"", "back button", false}, {"RateUsNeverButton", "never", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        AskOnResults();
        ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::RateUs));
        EXPECT_EQ(HCKeyStore::GetDateTime(RateUsHud::RateUsOfferedTimeKey, DateTime::MinValue()),
                  DateTime(2026, 7, 1, 18, 30, 0));
        LogCapture log;
        if (*c.answer) {
            ASSERT_TRUE(Tap(c.answer));
        } else {
            PressBack();
        }
        EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::RateUs));
        EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::DoublePoints);
        EXPECT_THAT(PopUpResults(log), ElementsAre(c.result));
        EXPECT_EQ(SaveController::IsNeverShowRateUs(), c.never);
        EXPECT_EQ(static_cast<const std::string&>(RateUsHud::FromLocation), "");
    }
    // "Never" holds, also after the game starts again.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    AskOnResults();
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::RateUs));
}

TEST_F(RateUsTest, TheBackKeyUnderTheNoConnectionMessageLeavesThePromptUp) {
    AskOnResults();
    NoInternetHUD::Instance()->Show();
    Frames(2);
    PressBack();
    EXPECT_FALSE(NoInternetHUD::Instance()->IsActive());
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::RateUs));
}

TEST_F(RateUsTest, NothingOpensWithoutTheRulesYes) {
    Reach(GameState::Score);
    RateUsService::ShouldShowRateusPopup = false;
    RateUsService::Instance()->RequestRateUs();
    Frames(60);
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::RateUs));
}

// Offline, rate now closes the prompt and shows the no-connection message instead of a dialog.
TEST_F(RateUsTest, RateNowOfflineShowsTheNoConnectionMessage) {
    AskOnResults();
    LogCapture log;
    ASSERT_TRUE(Tap("RateUsRateButton"));
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::RateUs));
    EXPECT_TRUE(NoInternetHUD::Instance()->IsActive());
    EXPECT_THAT(PopUpResults(log), ElementsAre("rate"));
    EXPECT_FALSE(SaveController::IsNeverShowRateUs());
}

// Online, the services' rate dialog opens over the results and stays up until it is answered;
// the settings' own rate request takes the same way.
TEST_F(RateUsTest, RateNowOnlineOpensTheServicesDialogOverTheResults) {
    NimboWrapper* nimbo = Online();
    AskOnResults();
    ASSERT_TRUE(Tap("RateUsRateButton"));
    ServiceOverlay& overlay = *nimbo->Manager()->Overlay();
    EXPECT_EQ(overlay.Kind(), OverlayKind::RateUsDialog);
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::RateUs));
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::DoublePoints);
    overlay.Close();

    LogCapture log;
    RateUsService::Instance()->ForceRateUs();
    EXPECT_TRUE(log.Contains("====RATE US SHOWN FROM SETTINGS"));
    EXPECT_EQ(static_cast<const std::string&>(RateUsHud::FromLocation), "settingsMenu");
    EXPECT_EQ(overlay.Kind(), OverlayKind::RateUsDialog);
}

TEST_F(RateUsTest, ForceRateUsOfflineDoesNothing) {
    Reach(GameState::Start);
    LogCapture log;
    RateUsService::Instance()->ForceRateUs();
    EXPECT_FALSE(log.Contains("====RATE US SHOWN FROM SETTINGS"));
    Frames(2);
    EXPECT_FALSE(NoInternetHUD::Instance()->IsActive()) << "not asked by the player: no message";
}
