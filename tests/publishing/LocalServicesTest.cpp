// The local services beneath the façade: readiness, pacing, the overlay's cards, how breaks
// count, the rate-us rules and the settings they are tuned by.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Resources.h"
#include "publishing/services/AdPacing.h"
#include "publishing/services/AppLifeCycleManager.h"
#include "publishing/services/NimboEventHub.h"
#include "publishing/services/NimboRateUsService.h"
#include "save/SaveController.h"
#include "support/PublishingTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests the local services one at a time, below the level of scenes, with time supplied by the
// test. Pacing and break lengths take their times as arguments, an overlay advances only when
// ticked, and the rate-us rules read a Clock that is pinned to a chosen moment. What has to last
// between runs goes through Preferences, so a second service object on the same store plays the
// part of a later start. A test that pins the Clock has to return it to system time before it
// ends.
TEST(AdPacingTest, OneInterstitialPerInterval) {
    AdPacing pacing(120);
    EXPECT_TRUE(pacing.MayShowInterstitial(5)) << "the first may show at once";
    pacing.InterstitialShown(10);
    // Shown at 10 with an interval of 120, the next may come at 130: 129.9 is refused, and the
    // limit itself is allowed.
    struct Case {
        double now;
        bool may;
    } cases[] = {{10, false}, {129.9, false}, {130, true}, {500, true}};
    for (const Case& c : cases) EXPECT_EQ(pacing.MayShowInterstitial(c.now), c.may) << c.now;
}

TEST(PublishingTextsTest, NumbersGoWhereTheTextSays) {
    EXPECT_EQ(PublishingTexts::WithNumber("Closes in {0}", 5), "Closes in 5");
    // Each placeholder in the text is filled, not just the first.
    EXPECT_EQ(PublishingTexts::WithNumber("{0} / {0}", 12), "12 / 12");
    EXPECT_EQ(PublishingTexts::WithNumber("No number", 3), "No number");
}

TEST(AppLifeCycleManagerTest, BreaksCountByTheirLength) {
    ServiceOverlay overlay({});
    AppLifeCycleManager lifeCycle(overlay);
    // The cases below bear out the first two numbers as limits in seconds: a break of exactly 300
    // already opens a new session, and one of exactly 3600 asks for a restart.
    lifeCycle.SetConfigParams(300, 3600, 10);
    struct Case {
        double seconds;
        AppLifeCycleResumeState state;
    } cases[] = {
        {0, AppLifeCycleResumeState::ALCRS_RESUME},
        {299.9, AppLifeCycleResumeState::ALCRS_RESUME},
        {300, AppLifeCycleResumeState::ALCRS_NEW_SESSION},
        {3599, AppLifeCycleResumeState::ALCRS_NEW_SESSION},
        {3600, AppLifeCycleResumeState::ALCRS_RESTART_APP},
    };
    for (const Case& c : cases) EXPECT_EQ(lifeCycle.Classify(TimeSpan::FromSeconds(c.seconds)), c.state) << c.seconds;
    const DateTime now(2026, 1, 1, 9, 0, 0);
    EXPECT_FALSE(lifeCycle.ReturnedFromBackground(now)) << "a return without a departure counts for nothing";
}

class ServiceOverlayTest : public PublishingTest {};

TEST_F(ServiceOverlayTest, CardsCountDownAndSayWhetherTheyWereWatched) {
    ServiceOverlay overlay(TestSettings().cards);
    std::vector<bool> outcomes;
    auto record = [&](bool watched) { outcomes.push_back(watched); };
    ASSERT_TRUE(overlay.OpenCard(OverlayKind::RewardedCard, "", 1.0f, record));
    EXPECT_EQ(overlay.Card().title, "Tubes");
    // The refusal leaves the open card alone; its countdown goes on below.
    EXPECT_FALSE(overlay.OpenDialog(OverlayKind::RateUsDialog)) << "one overlay at a time";
    overlay.Tick(0.6f);
    EXPECT_NEAR(overlay.SecondsLeft(), 0.4f, 1e-5f);
    // 1.2 seconds in all exceed the card's 1.0, so it closes by itself and reports true. The next
    // card is closed by hand with its time still running and reports false.
    overlay.Tick(0.6f);
    EXPECT_FALSE(overlay.IsOpen());

    ASSERT_TRUE(overlay.OpenCard(OverlayKind::PlacementCard, "postLevel", 1.0f, record));
    EXPECT_EQ(overlay.Card().title, "Riders") << "cards take turns";
    overlay.Close();
    EXPECT_THAT(outcomes, ElementsAre(true, false));

    // Switched off while the overlay already exists, so the refusal shows that the setting is
    // looked up when a card is opened.
    SaveController::DisableAds();
    EXPECT_FALSE(overlay.OpenCard(OverlayKind::PlacementCard, "postLevel", 1.0f, record)) << "no card with ads off";
    EXPECT_TRUE(overlay.OpenDialog(OverlayKind::PrivacyDialog)) << "dialogs are no advertising";
}

TEST_F(ServiceOverlayTest, AClosingHandlerMayOpenTheNextOverlay) {
    ServiceOverlay overlay(TestSettings().cards);
    overlay.OpenCard(OverlayKind::PlacementCard, "postLevel", 1.0f, [&](bool) {
        // Opening succeeds only while no overlay is open. Close must therefore have let go of the
        // old card before calling its handler, and must not clear anything afterwards, or the new
        // card would be lost.
        EXPECT_TRUE(overlay.OpenCard(OverlayKind::RewardedCard, "", 1.0f, {}));
    });
    overlay.Close();
    EXPECT_EQ(overlay.Kind(), OverlayKind::RewardedCard);
}

class NimboMgrTest : public PublishingTest {};

TEST_F(NimboMgrTest, ReadyAndConfiguredAMomentAfterSetup) {
    int ready = 0;
    int configured = 0;
    auto readySub = NimboEventHub::SdkReady().Add([&] { ++ready; });
    auto configSub = NimboEventHub::ConfigurationLoaded().Add([&] { ++configured; });
    auto* manager = GameObject::Create("Services")->AddComponent<NimboMgr>();
    manager->Setup();
    // The second call must not start a second round: both events are counted once below.
    manager->Setup();
    // Three frames are 0.05 seconds, half of the 0.1 after which the services are ready.
    Frames(3);
    EXPECT_FALSE(manager->IsReady());
    EXPECT_TRUE(FramesUntil([&] { return manager->IsReady(); }, 30));
    EXPECT_NEAR(Time::UnscaledTime(), 0.1, 2.0 / 60);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(configured, 1);
    NimboEventHub::SdkReady().Remove(readySub);
    NimboEventHub::ConfigurationLoaded().Remove(configSub);
}

TEST_F(NimboMgrTest, RateUsWaitsOutItsCoolDownAndRemembersNever) {
    ServiceOverlay overlay({});
    const DateTime start(2026, 5, 1, 12, 0, 0, DateTimeKind::Local);
    // Pinned before the service is made, so that the stored display time and the cool-down are
    // counted from a known moment.
    Clock::SetNowForTesting(start);
    NimboRateUsService rateUs(overlay);
    EXPECT_TRUE(rateUs.ShouldShowRateUs());
    rateUs.Show(true);
    EXPECT_EQ(overlay.Kind(), OverlayKind::RateUsDialog);
    rateUs.Rate(4);
    EXPECT_EQ(overlay.Kind(), OverlayKind::RateUsThanks) << "the rating is thanked for";
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::RatingKey), 4);
    // The thanks are still up 0.1 seconds before their time ends; the further 0.2 carry them past
    // it.
    overlay.Tick(NimboRateUsService::ThanksSeconds - 0.1f);
    EXPECT_TRUE(overlay.IsOpen());
    overlay.Tick(0.2f);
    EXPECT_FALSE(overlay.IsOpen()) << "the thanks go by themselves";
    EXPECT_EQ(Preferences::GetString(NimboRateUsService::LastDisplayedKey), "2026-05-01 12:00:00");

    Clock::SetNowForTesting(start.AddMinutes(2));
    // A new object has only the store to go by, so this refusal comes from the saved time. Two
    // minutes after the display is too soon, and three is enough.
    EXPECT_FALSE(NimboRateUsService(overlay).ShouldShowRateUs()) << "the display time is kept across runs";
    Clock::SetNowForTesting(start.AddMinutes(3));
    EXPECT_TRUE(rateUs.ShouldShowRateUs());
    rateUs.NeverShow();
    // The cool-down has passed at this moment, so only the remembered "never" can make a new
    // object refuse.
    EXPECT_FALSE(NimboRateUsService(overlay).ShouldShowRateUs());
    Clock::UseSystemTime();
}

TEST_F(NimboMgrTest, AnUnreadableDisplayTimeCountsAsLongAgo) {
    ServiceOverlay overlay({});
    Clock::SetNowForTesting(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Local));
    // One minute before the pinned noon. Like the first case, 90 seconds before, it lies within
    // the cool-down, so a time that was read correctly keeps the dialog back.
    const DateTime earlierBuild(2026, 5, 1, 11, 59, 0, DateTimeKind::Local);
    struct Case {
        std::string stored;
        DateTime read;
    } cases[] = {
        {"2026-05-01 11:58:30", DateTime(2026, 5, 1, 11, 58, 30)},
        {std::to_string(earlierBuild.Ticks()), earlierBuild},  // the tick form earlier builds wrote
        {"yesterday", DateTime::MinValue()},
        {"2026-02-30 10:00:00", DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        Preferences::SetString(NimboRateUsService::LastDisplayedKey, c.stored);
        NimboRateUsService rateUs(overlay);
        EXPECT_EQ(rateUs.LastDisplayed(), c.read) << c.stored;
        // Ties the two results together: the dialog may show exactly when the stored time could
        // not be read.
        EXPECT_EQ(rateUs.ShouldShowRateUs(), c.read == DateTime::MinValue()) << c.stored;
    }
    Clock::UseSystemTime();
}

TEST(RateUsVersionTest, TheVersionNumberIsItsDigits) {
    // The dots are dropped and the remaining digits read as one number, so 0.1.0 becomes 010 and
    // then 10. Letters, no digits at all, or a number too large for an int, such as 99999999999,
    // give no number.
    struct Case {
        const char* version;
        std::optional<int> number;
    } cases[] = {{"1.2.10", 1210}, {"1.3.0", 130}, {"0.1.0", 10}, {"12", 12},
                 {"1.2.3-beta", std::nullopt}, {"", std::nullopt}, {"...", std::nullopt}, {"99.999.999.999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(NimboRateUsService::VersionNumber(c.version), c.number) << c.version;
}

// Points start afresh only with a version whose number is higher than the last one seen: the
// number of 1.3.0 (130) is below that of 1.2.10 (1210).
TEST_F(NimboMgrTest, ANewerVersionStartsThePointsAfresh) {
    ServiceOverlay overlay({});
    NimboRateUsService rateUs(overlay);
    LogCapture log;
    ApplicationControl::SetVersion("1.2.10");
    // No version has been stored yet, which explains the warning. The point still counts, and 1210
    // becomes the version that later ones are compared with.
    rateUs.SmallSatisfactionPointReached();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[RateUsService] Warning - Could not parse last version updated by rate us service"));
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::LastUpdatedVersionKey), 1210);
    rateUs.SmallSatisfactionPointReached();
    EXPECT_EQ(rateUs.SatisfactionPoints(), 2);

    ApplicationControl::SetVersion("1.3.0");
    rateUs.SmallSatisfactionPointReached();
    EXPECT_EQ(rateUs.SatisfactionPoints(), 3) << "1.3.0 counts as older";
    // An older number must not replace the stored one, or going back to 1.2.10 would look like an
    // update and reset the points.
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::LastUpdatedVersionKey), 1210);

    ApplicationControl::SetVersion("1.2.11");
    // Puts a value in the store that cannot be mistaken for the result, so the 0 below must have
    // been written by the reset.
    Preferences::SetInt(NimboRateUsService::SatisfactionPointsKey, 7);
    // 1211 is above 1210, so the reset comes first and the new point is counted on top. It shows
    // in the service's own count while the store still holds 0.
    rateUs.LargeSatisfactionPointReached();
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::LastUpdatedVersionKey), 1211);
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::SatisfactionPointsKey), 0) << "reset in the store too";
    EXPECT_EQ(rateUs.SatisfactionPoints(), 1) << "the large point comes after the reset";

    ApplicationControl::SetVersion("2.0-rc1");
    rateUs.SmallSatisfactionPointReached();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not digits and dots"));
    // A version that gives no number leaves the stored one as it was.
    EXPECT_EQ(Preferences::GetInt(NimboRateUsService::LastUpdatedVersionKey), 1211);
}

TEST(PublishingSettingsTest, TheGameContentReadsAndBadFieldsAreNamed) {
    ResourceResult<nlohmann::json> content = Resources::LoadJson("settings/publishing");
    ASSERT_TRUE(content) << content.Error;
    std::string error;
    const std::optional<PublishingSettings> settings = PublishingSettings::FromJson(*content.Value, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_THAT(settings->NetworkCheckUrl(), ::testing::EndsWith("/Morvane-Test"));
    EXPECT_THAT(settings->NetworkCheckUrl(), ::testing::StartsWith("https://"));
    // The links are put together from the bare host and a fixed path, which is why the cases below
    // refuse a host that brings its own path or query: "/atou" would end up inside that query.
    EXPECT_EQ(settings->TermsOfUseUrl(), "https://" + settings->linkHost + "/atou");
    EXPECT_EQ(settings->PrivacyPolicyUrl(), "https://" + settings->linkHost + "/privacy");
    EXPECT_EQ(settings->AppsUrl(), "https://" + settings->linkHost + "/apps");

    // The named text must appear in the message. For nested content it is a path, such as cards[0]
    // for the first card or texts.cardClosesIn for a missing text.
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* named;
    } cases[] = {
        {"pingHost", "evil.example/other?x=", "pingHost"},
        {"pingHost", "", "pingHost"},
        {"linkHost", "splashdown.github.io/atou?x=", "linkHost"},
        {"readyDelaySeconds", -1, "readyDelaySeconds"},
        {"sessionStartAfterRaces", -1, "sessionStartAfterRaces"},
        {"cardCountdownSeconds", "five", "cardCountdownSeconds"},
        {"cards", nlohmann::json::array(), "cards"},
        {"cards", nlohmann::json::parse(R"([{"kind": "boat", "title": "t", "text": "x"}])"), "cards[0]"},
        {"texts", nlohmann::json::parse(R"({"splashTitle": "Splashdown"})"), "texts.cardClosesIn: is missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = *content.Value;
        // Replaces the field as a whole: the texts case leaves just splashTitle, so the other
        // texts are missing and cardClosesIn is the one reported.
        broken[c.field] = c.value;
        EXPECT_FALSE(PublishingSettings::FromJson(broken, error)) << c.field;
        EXPECT_THAT(error, HasSubstr(c.named));
    }
}
