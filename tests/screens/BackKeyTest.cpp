// The back key on every screen that answers it, and the one guard they share: the press
// that closes the no-connection notice does nothing else.
#include "ScreensTestSupport.h"

#include "publishing/NimboWrapper.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"

namespace {

struct BackCase {
    const char* name;
    GameState state;
    PopupViewState open;     // shown before the press (None: nothing)
    bool noticeShowing;      // the no-connection notice is up
    PopupViewState current;  // the current popup after the press
    PopupViewState shown;    // a popup that must be showing after the press (None: none)
};

const BackCase backCases[] = {
    {"start menu asks to leave", GameState::Start, PopupViewState::None, false, PopupViewState::Exit,
     PopupViewState::Exit},
    {"the exit popup closes and does not reopen", GameState::Start, PopupViewState::Exit, false, PopupViewState::None,
     PopupViewState::None},
    {"settings close", GameState::Start, PopupViewState::Settings, false, PopupViewState::None, PopupViewState::None},
    {"settings stay under the notice", GameState::Start, PopupViewState::Settings, true, PopupViewState::Settings,
     PopupViewState::Settings},
    {"the start menu ignores the notice's press", GameState::Start, PopupViewState::None, true, PopupViewState::None,
     PopupViewState::None},
    {"the static tutorial closes even under the notice", GameState::Start, PopupViewState::StaticTutorial, true,
     PopupViewState::None, PopupViewState::None},
    {"the shop closes", GameState::Start, PopupViewState::Skins, false, PopupViewState::None, PopupViewState::None},
    {"the shop stays under the notice", GameState::Start, PopupViewState::Skins, true, PopupViewState::Skins,
     PopupViewState::Skins},
    {"the unlock popup returns onto the shop", GameState::Start, PopupViewState::SkinUnlock, false,
     PopupViewState::Skins, PopupViewState::Skins},
    {"tasks close on the start menu", GameState::Start, PopupViewState::Tasks, false, PopupViewState::None,
     PopupViewState::None},
    {"the rate-us prompt answers on the results", GameState::Score, PopupViewState::RateUs, false,
     PopupViewState::DoublePoints, PopupViewState::None},
    {"the rate-us prompt stays under the notice", GameState::Score, PopupViewState::RateUs, true,
     PopupViewState::RateUs, PopupViewState::RateUs},
    {"the race pauses", GameState::Race, PopupViewState::None, false, PopupViewState::Pause, PopupViewState::Pause},
    {"the race resumes", GameState::Race, PopupViewState::Pause, false, PopupViewState::None, PopupViewState::None},
};

}  // namespace

TEST_F(ScreensTest, TheBackKeyTable) {
    for (const BackCase& c : backCases) {
        SCOPED_TRACE(c.name);
        Reach(c.state);
        if (c.open == PopupViewState::Pause) {
            PressBack();  // the race's own pause
        } else if (c.open != PopupViewState::None) {
            if (c.open == PopupViewState::SkinUnlock) Views()->ShowPopupView(PopupViewState::Skins);
            Views()->ShowPopupView(c.open);
        }
        Frames(2);
        bool notice = c.noticeShowing;
        GameFlow::Bind(FlowQuery::IsNoInternetMessageActive, [&notice]() -> std::optional<int> { return notice ? 1 : 0; });
        PressBack();
        notice = false;
        Frames(1);
        EXPECT_EQ(Views()->CurrentPopupViewState(), c.current);
        for (int i = 0; i <= static_cast<int>(PopupViewState::StaticTutorial); ++i) {
            const auto popup = static_cast<PopupViewState>(i);
            EXPECT_EQ(Views()->IsPopupViewActive(popup), popup == c.shown) << ToString(popup);
        }
        if (c.state == GameState::Race) {
            EXPECT_EQ(Game()->IsGamePaused(), c.current == PopupViewState::Pause);
        }
        GameFlow::Unbind(FlowQuery::IsNoInternetMessageActive);
        Views()->HidePopupView();
        Time::SetTimeScale(1);
        Frames(60);
    }
}

// The buttons as a player (or the bot) presses them: found by name, clicked at their centre
// through the pointer, so a hidden, covered or switched-off button cannot be pressed.
TEST_F(ScreensTest, TheButtonsWorkThroughThePointer) {
    SaveController::DisableAds();
    Reach(GameState::Start);
    Frames(60);
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Settings);
    Frames(60);
    EXPECT_FALSE(Tap("RaceButton") && Game()->GameState() == GameState::Race) << "covered by the popup";
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None);
    Frames(60);

    ASSERT_TRUE(Tap("RaceButton"));
    EXPECT_EQ(Game()->GameState(), GameState::Race);
    Frames(60);
    ASSERT_TRUE(Tap("PauseButton"));
    EXPECT_TRUE(Game()->IsGamePaused());
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Pause));
    Frames(60);
    ASSERT_TRUE(Tap("ResumeButton"));
    EXPECT_FALSE(Game()->IsGamePaused());
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None);
    Frames(60);
    ASSERT_TRUE(Tap("PauseButton"));
    Frames(60);
    ASSERT_TRUE(Tap("HomeButton"));
    Frames(2);
    EXPECT_EQ(Game()->GameState(), GameState::Loading) << "home reloads the main scene";
    EXPECT_FALSE(Game()->IsGamePaused());

    // On the results the tasks popup has no close button; its Next button leads on.
    Reach(GameState::Score);
    Views()->ShowPopupView(PopupViewState::Tasks);
    Seconds(1.5f);
    EXPECT_FALSE(Tap("TasksCloseButton"));
    ASSERT_TRUE(Tap("TasksNextButton"));
    Frames(2);
    EXPECT_EQ(Game()->GameState(), GameState::Loading);
}

// While the publishing services show something of their own, the press is theirs: hiding
// requests change nothing, and their overlay closes instead.
TEST_F(ScreensTest, HidingIsSwallowedWhileTheServicesTakeTheBackPress) {
    NimboMgr::settings.readyDelaySeconds = 0.1f;
    NimboMgr::settings.sessionStartCardSeconds = -1;
    Reach(GameState::Start);
    NimboWrapper* nimbo = NimboWrapper::Instance();
    nimbo->InitializeNimboCore();
    NimboWrapper::AppIsReady = true;
    nimbo->ReportAppIsReady();
    ASSERT_TRUE(FramesUntil([] { return NimboWrapper::IsNimboReady; }, 600));
    Views()->ShowPopupView(PopupViewState::Settings);
    Frames(60);
    ServiceOverlay& overlay = *nimbo->Manager()->Overlay();
    ASSERT_TRUE(overlay.OpenDialog(OverlayKind::PrivacyDialog));
    Views()->HidePopupView();
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Settings);
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Settings));
    Views()->HidePopupView(PopupViewState::Settings, PopupViewState::None);
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None) << "the next request goes through";
}
