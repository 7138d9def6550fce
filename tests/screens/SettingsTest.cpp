// The settings popup as a player works it through the pointer: the three switches and what
// they leave in the save, the links and what each opens, the privacy column by the services'
// answer, and the leaderboard button that keeps itself out of sight.
#include "ScreensTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiLayout.h"
#include "publishing/NimboWrapper.h"
#include "publishing/NoInternetHUD.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"
#include "scenes/wiring/PublishingObjects.h"
#include "screens/AudioAction.h"
#include "screens/ButtonsController.h"
#include "support/PublishingTestSettings.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

using ::testing::ElementsAre;

class SettingsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        NimboMgr::settings = PublishingTestSettings();
        NimboMgr::settings.linkHost = "pages.test";
        Haptics::SetActive(&haptics);
        RegisterMainScene([](GameController&) { BuildNoInternetHUD(); });
    }
    void TearDown() override {
        UrlOpener::SetProgram("xdg-open");
        Haptics::SetActive(nullptr);
        ScreensTest::TearDown();
    }

    void OpenSettings() {
        Reach(GameState::Start);
        Frames(60);
        ASSERT_TRUE(Tap("SettingsButton"));
        Frames(60);
        ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::Settings));
    }

    static NimboWrapper* ReadyServices() {
        NimboWrapper* nimbo = NimboWrapper::Instance();
        nimbo->InitializeNimboCore();
        EXPECT_TRUE(FramesUntil([] { return NimboWrapper::IsNimboReady; }, 600));
        return nimbo;
    }

    // An opener that appends each address it is given to a file beside itself.
    std::string RecordingOpener() {
        const auto program = folder / "opener";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n";
        chmod(program.c_str(), 0700);
        return program.string();
    }
    std::string Opened() {
        UrlOpener::WaitForLaunched();
        std::ifstream in(folder / "opened");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The links are placed by their column's layout, which the frame's drawing runs; a tap
    // needs them where they are drawn.
    static bool TapLink(const std::string& name) {
        UiLayout::Run();
        return Tap(name);
    }

    static int Clicks() {
        const std::vector<SoundType> sounds = SoundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), SoundType::UIClick));
    }
    static bool IsShown(const std::string& name) {
        GameObject* go = Find(name);
        return go && go->ActiveInHierarchy();
    }

    RecordingHaptics haptics;
};

// Each switch goes off and on again from its button; the face and symbol follow, and the save
// holds each new state at once, before the popup is closed.
TEST_F(SettingsTest, EachSwitchFlipsItsSettingAndShowsIt) {
    struct Case {
        const char* button;
        bool (AudioController::*isOn)() const;
        bool SaveSettings::*saved;
    } cases[] = {
        {"MusicButton", &AudioController::IsMusicEnabled, &SaveSettings::IsMusicEnabled},
        {"SoundButton", &AudioController::IsSoundEnabled, &SaveSettings::IsSoundEnabled},
        {"VibrationButton", &AudioController::IsVibrationEnabled, &SaveSettings::IsVibrationEnabled},
    };
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Image* face = Find(c.button)->GetComponent<Image>();
        Image* symbol = Find(std::string(c.button) + "Symbol")->GetComponent<Image>();
        EXPECT_TRUE((Audio()->*c.isOn)());
        EXPECT_EQ(face->GetSprite(), Sprites::Get("button"));
        for (bool on : {false, true}) {
            ASSERT_TRUE(Tap(c.button));
            EXPECT_EQ((Audio()->*c.isOn)(), on);
            EXPECT_EQ(face->GetSprite(), Sprites::Get(on ? "button" : "buttonOff"));
            EXPECT_EQ(symbol->GetColor().a < 1, !on);
            EXPECT_EQ(SaveController::Load().*c.saved, on);
        }
        ASSERT_TRUE(Tap(c.button));  // off again
        EXPECT_EQ(Audio()->MusicSource().Mute(), !Audio()->IsMusicEnabled());
        EXPECT_FALSE(SaveController::Load().*c.saved);
    }
}

TEST_F(SettingsTest, WithoutHapticsTheVibrationSwitchStaysOff) {
    haptics.Supported = false;
    OpenSettings();
    Image* face = Find("VibrationButton")->GetComponent<Image>();
    EXPECT_EQ(face->GetSprite(), Sprites::Get("buttonOff")) << "shown off though the save says on";
    ASSERT_TRUE(Tap("VibrationButton"));
    EXPECT_FALSE(Audio()->IsVibrationEnabled() && Audio()->IsVibrationSupported());
    EXPECT_EQ(face->GetSprite(), Sprites::Get("buttonOff"));
}

// Offline, with the services not yet ready: the pages open in the browser with the publisher's
// addresses, rate us and more games show the no-connection message, and more games plays no
// click for nothing done.
TEST_F(SettingsTest, EachLinkDoesItsOwnThing) {
    UrlOpener::SetProgram(RecordingOpener());
    OpenSettings();
    LogCapture log;
    int clicks = Clicks();
    ASSERT_TRUE(TapLink("TermsOfUseButton"));
    EXPECT_EQ(Opened(), "https://pages.test/atou\n");
    ASSERT_TRUE(TapLink("PrivacyPolicyButton"));
    EXPECT_EQ(Opened(), "https://pages.test/atou\nhttps://pages.test/privacy\n");
    EXPECT_EQ(Clicks(), clicks += 2);

    ASSERT_TRUE(TapLink("RateUsButton"));
    EXPECT_TRUE(NoInternetHUD::Instance()->IsActive()) << "no connection for rating";
    EXPECT_THAT(PopUpResults(log), ElementsAre("rate"));
    EXPECT_EQ(Clicks(), clicks += 1);
    NoInternetHUD::Instance()->Hide();
    Frames(2);

    ReadyServices();
    ASSERT_TRUE(TapLink("MoreGamesButton"));
    EXPECT_TRUE(NoInternetHUD::Instance()->IsActive()) << "no connection for more games";
    EXPECT_TRUE(log.Contains("Requesting MoreApps"));
    EXPECT_FALSE(log.Contains("Sending MoreApps Request"));
    EXPECT_EQ(Clicks(), clicks) << "more games did nothing: no click";
}

TEST_F(SettingsTest, PrivacySettingsOpenTheServicesDialog) {
    NimboWrapper* nimbo = ReadyServices();
    OpenSettings();
    ASSERT_TRUE(TapLink("PrivacySettingsButton"));
    EXPECT_EQ(nimbo->Manager()->Overlay()->Kind(), OverlayKind::PrivacyDialog);
}

TEST_F(SettingsTest, APageThatCannotOpenIsLoggedAndTheGameGoesOn) {
    UrlOpener::SetProgram((folder / "no-such-opener").string());
    OpenSettings();
    LogCapture log;
    ASSERT_TRUE(TapLink("TermsOfUseButton"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not start"));
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Settings));
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None);
}

// Without the services' privacy settings the column holds the policy and the terms; with them,
// that one button in their place, lower down.
TEST_F(SettingsTest, ThePrivacyColumnFollowsTheServicesAnswer) {
    OpenSettings();
    VerticalLayoutGroup* column = Find("Links")->GetComponent<VerticalLayoutGroup>();
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "services ready" : "services not ready");
        if (ready) {
            ASSERT_TRUE(Tap("SettingsCloseButton"));
            ReadyServices();
            Frames(60);
            ASSERT_TRUE(Tap("SettingsButton"));
            Frames(2);
            ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::Settings));
        }
        EXPECT_EQ(IsShown("PrivacySettingsButton"), ready);
        EXPECT_EQ(IsShown("PrivacyPolicyButton"), !ready);
        EXPECT_EQ(IsShown("TermsOfUseButton"), !ready);
        EXPECT_TRUE(IsShown("MoreGamesButton") && IsShown("RateUsButton"));
        EXPECT_EQ(column->padding.top,
                  ready ? ButtonsController::PrivacySettingsTopPadding : ButtonsController::LinksTopPadding);
    }
}

TEST_F(SettingsTest, TheLeaderboardButtonKeepsItselfHidden) {
    OpenSettings();
    EXPECT_FALSE(IsShown("LeaderboardButton"));
    Find("Links")->GetTransform().Find("LeaderboardButton")->GetGameObject().SetActive(true);
    EXPECT_FALSE(IsShown("LeaderboardButton"));
    EXPECT_FALSE(Tap("LeaderboardButton"));
}
