// What the player sees of the services and works with the pointer: the card with its
// countdown and close button, the banner strip, the dialogs, and the no-connection message.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "publishing/NoInternetHUD.h"
#include "publishing/ServiceOverlayView.h"
#include "publishing/services/BannerService.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/NimboRateUsService.h"
#include "publishing/services/SocialService.h"
#include "save/SaveController.h"
#include "scenes/wiring/PublishingObjects.h"
#include "support/PublishingTest.h"

// Works the services' overlay through its widgets. A test asks the façade or a service to show
// something, runs a frame so the view can follow, finds the widgets by name and taps them with a
// fed mouse. The outcome is then read where it belongs: in the promise, the stored rating or the
// consent service. The texts are set before the view and the façade are made.
class ServiceOverlayViewTest : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        UiSystem::Install();
        // The {0} is replaced by the seconds left, as in "Closes in 2".
        NimboMgr::settings.texts.cardClosesIn = "Closes in {0}";
        NimboMgr::settings.texts.cardRewardIn = "Reward in {0}";
        NimboMgr::settings.texts.privacyOn = "on";
        NimboMgr::settings.texts.privacyOff = "off";
        NimboMgr::settings.texts.rateThanksTitle = "Thank you!";
        ServiceOverlayView::Create();
        nimbo = ReadyFacade();
    }

    // The active widget of that name; fails the test when there is none.
    static GameObject& Widget(const char* name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Hidden widgets are not found by name, so an inactive one counts as not shown.
    static bool Shows(const char* name) { return GameObject::Find(name) != nullptr; }
    static std::string TextOf(const char* name) { return Widget(name).GetComponent<Text>()->GetText(); }

    // A press and release on the widget's centre, as a player's mouse would.
    static void Tap(const char* name) {
        // Read once before the press, because the widget may be gone by the time of the release.
        // Press and release get a frame each, so that the interface sees both.
        const Vector2 at = Widget(name).GetComponent<RectTransform>()->ScreenCenter();
        InputFeed::MouseButton(0, true, at);
        Frames(1);
        InputFeed::MouseButton(0, false, at);
        Frames(1);
    }

    NimboWrapper* nimbo = nullptr;
};

TEST_F(ServiceOverlayViewTest, APlacementCardCountsDownAndItsCloseButtonEndsIt) {
    Promise shown = nimbo->ShowLocation(NimboLocation::postLevel, false);
    Frames(1);
    ASSERT_TRUE(Shows("Card"));
    EXPECT_EQ(TextOf("Title"), "Tubes");
    // The seconds left are rounded up: after one frame about 1.98 remain and read as 2, after 61
    // frames about 0.98 and read as 1.
    EXPECT_EQ(TextOf("Countdown"), "Closes in 2");
    EXPECT_FALSE(Shows("Hint"));
    Frames(60);
    EXPECT_EQ(TextOf("Countdown"), "Closes in 1");
    Tap("Close");
    // Closed with a second to go, yet true: a placement asks for no full viewing.
    EXPECT_TRUE(shown.Value());
    EXPECT_FALSE(Shows("Card"));
}

TEST_F(ServiceOverlayViewTest, ClosingARewardedCardEarlyEarnsNothing) {
    Promise reward = nimbo->ShowRV();
    Frames(1);
    ASSERT_TRUE(Shows("Hint"));
    // A rewarded card counts from three and carries a hint, which the placement card lacks.
    EXPECT_EQ(TextOf("Countdown"), "Reward in 3");
    Tap("Close");
    EXPECT_TRUE(reward.IsResolved());
    EXPECT_FALSE(reward.Value());
}

TEST_F(ServiceOverlayViewTest, TheBannerStripShowsTheNextCardAndOpensItWhenTapped) {
    int displays = 0;
    auto subscription = NimboWrapper::NimboBannerDisplayEvent().Add([&] { ++displays; });
    nimbo->ShowBanner();
    Frames(1);
    ASSERT_TRUE(Shows("Banner"));
    // The window's y runs upwards from the bottom, so a strip on the edge starts near 0.
    EXPECT_LT(Widget("Banner").GetComponent<RectTransform>()->ScreenRect().y, 1) << "along the bottom edge";
    EXPECT_EQ(Widget("Banner").GetComponentInChildren<Text>()->GetText(), "Tubes");
    Tap("Banner");
    EXPECT_EQ(displays, 1);
    EXPECT_TRUE(Shows("Card"));
    EXPECT_FALSE(Shows("Banner")) << "the card covers the strip";
    SaveController::DisableAds();
    Frames(1);
    EXPECT_FALSE(Shows("Banner")) << "no strip with advertising off";
    // The event outlives the test while the handler refers to a local counter, so it has to be
    // removed here.
    NimboWrapper::NimboBannerDisplayEvent().Remove(subscription);
}

TEST_F(ServiceOverlayViewTest, TheDialogsTakeTheirAnswers) {
    nimbo->Manager()->RateUs()->Show(true);
    Frames(1);
    ASSERT_TRUE(Shows("Stars"));
    Tap("Star4");
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::RatingKey), 4);
    // The thanks show the stars given, take no more and go by themselves.
    ASSERT_TRUE(Shows("Dialog"));
    EXPECT_EQ(TextOf("Title"), "Thank you!");
    EXPECT_FALSE(Widget("Star4").GetComponent<Button>()->IsInteractable());
    // With four stars given, the fourth is lit and the fifth is not, so their colours must differ.
    EXPECT_NE(Widget("Star4").GetComponent<Image>()->GetColor(), Widget("Star5").GetComponent<Image>()->GetColor());
    Tap("Star2");
    // The tap on the second star lands on a locked dialog and must not replace the 4 already
    // stored.
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::RatingKey), 4);
    // The thanks last ThanksSeconds at 60 frames a second; two more frames allow for rounding and
    // for the view to follow.
    Frames(static_cast<int>(NimboRateUsService::ThanksSeconds * 60) + 2);
    EXPECT_FALSE(Shows("Dialog"));

    nimbo->Manager()->Consent()->ShowPrivacySettings();
    Frames(1);
    EXPECT_EQ(Widget("Record").GetComponentInChildren<Text>()->GetText(), "on");
    // The button switches the consent itself and rewrites its own label, while the dialog stays
    // open until Primary is tapped.
    Tap("Record");
    EXPECT_FALSE(nimbo->Manager()->Consent()->IsAnalyticsAllowed());
    EXPECT_EQ(Widget("Record").GetComponentInChildren<Text>()->GetText(), "off");
    Tap("Primary");
    EXPECT_FALSE(Shows("Dialog"));

    // Given to the service directly, so the dialog shows this score without the façade's running
    // total.
    nimbo->Manager()->Social()->SetPlayerScore("test_board", 1234);
    nimbo->Manager()->Social()->ShowLeaderboard();
    Frames(1);
    EXPECT_EQ(TextOf("Value"), "1234");
    Tap("Primary");
    EXPECT_FALSE(Shows("Dialog"));
}

TEST_F(ServiceOverlayViewTest, TheNoConnectionMessageGoesWithItsButton) {
    BuildNoInternetHUD();
    Frames(1);
    EXPECT_FALSE(Shows("MessagePanel")) << "made hidden";
    // The call answers true when the player is offline and brings up the message; the frame after
    // it lets the interface lay the panel out before the tap.
    EXPECT_TRUE(nimbo->NoInternetConnectionPopup()) << "there is no ping address in tests: offline";
    Frames(1);
    ASSERT_TRUE(Shows("MessagePanel"));
    Tap("Dismiss");
    EXPECT_FALSE(Shows("MessagePanel"));
    EXPECT_FALSE(NoInternetHUD::Instance()->IsActive());
}
