// The skins shop, the new-skin popup and the iron-tube offer, worked through the pointer and the
// back key over the shipped skin catalogue: the pages, what a locked skin and an unaffordable tube
// allow, the random-skin purchase with its count-down and animation, tubes, equipping, the iron
// tube's day against a fixed clock, the offer after lost races, and the shop's analytics records
// as they reach analytics.jsonl.
#include "ScreensTestSupport.h"

#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "publishing/NimboWrapper.h"
#include "publishing/services/AnalyticsService.h"
#include "publishing/services/NimboMgr.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "save/SaveController.h"
#include "screens/IronTubeView.h"
#include "screens/PulsingButtonAnimator.h"
#include "screens/SkinUnlockView.h"
#include "screens/SkinsView.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// Looks the shop up afresh on each call, so no reference is held across a scene reload. The result
// is dereferenced unchecked: the main scene has to be loaded first. Tests also call it after the
// shop has closed, to read its camera and racer.
SkinsView& Shop() { return *Object::FindFirstObjectByType<SkinsView>(true); }
CharacterController& Roster() { return *CharacterController::Instance(); }

// Gives null both when no object of that name is found and when the object has no Button.
// IsInteractable turns either case into false, so a false there does not by itself tell an inert
// button from an absent one.
Button* ButtonNamed(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
}
bool IsInteractable(const std::string& name) {
    Button* button = ButtonNamed(name);
    return button && button->IsInteractable();
}
// A hidden element counts as one that the lookup by name does not find, which is why the tests can
// ask about a lock, a label or a timer without holding a pointer to it.
bool IsShown(const std::string& name) { return GameObject::Find(name) != nullptr; }

// A zero-based skin index, one less than the number on the page label. The random purchase must
// not give this skin, so the tests leave it out when they mark skins as owned and check that it is
// not drawn.
constexpr int dailySkin = 5;  // the Shark, the tasks' reward

// One line of the analytics file reduced to the two members the tests compare.
struct Record {
    std::string event;
    nlohmann::ordered_json parameters;
};

}  // namespace

class SkinsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // With the scale at 1, the purchase test can read the racer's LocalScale directly: 1 at
        // rest, above 1.05 while it swells.
        RegisterMainScene([](GameController& game) { game.gameSettings.CharacterScale = 1; });
    }
    void TearDown() override {
        // The iron tube's test fixes the clock and does not restore it itself. Doing it here also
        // covers a test that an ASSERT ended early, so the fixed time cannot leak into the next
        // one.
        Clock::UseSystemTime();
        ScreensTest::TearDown();
    }

    // The start menu with the shop open and faded in.
    void OpenShop() {
        Reach(GameState::Start);
        Frames(30);
        // An ASSERT in a helper returns from the helper only. If the shop fails to open, the
        // failure is reported but the calling test carries on with its next statement.
        ASSERT_TRUE(Tap("SkinsButton"));
        Seconds(1);
        ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::Skins));
    }

    // The publishing services ready, so that analytics reach their record.
    static void ReadyServices() {
        // Both settings are written before InitializeNimboCore, so the services start with the
        // short delay. The loop at the end then gives them up to 600 frames to report ready. Tests
        // that read records call this before they open the shop.
        NimboMgr::settings.readyDelaySeconds = 0.1f;
        NimboMgr::settings.sessionStartCardSeconds = -1;
        NimboWrapper* nimbo = NimboWrapper::Instance();
        nimbo->InitializeNimboCore();
        NimboWrapper::AppIsReady = true;
        nimbo->ReportAppIsReady();
        ASSERT_TRUE(FramesUntil([] { return NimboWrapper::IsNimboReady; }, 600));
    }

    // Reads the file from the start on each call and returns the matching records in file order. A
    // file that does not exist yet gives an empty list, so an expectation of no records also holds
    // before anything was written.
    std::vector<Record> Records(std::string_view event) const {
        std::vector<Record> records;
        std::ifstream file(folder.Path() / std::string(AnalyticsService::FileName));
        for (std::string line; std::getline(file, line);) {
            // Each line has to be one complete JSON object: parse throws on a blank or broken
            // line, and at() throws when a member is absent, which fails the test instead of
            // passing over the record.
            const auto json = nlohmann::ordered_json::parse(line);
            if (json.at("event") == event) records.push_back({json.at("event"), json.at("parameters")});
        }
        return records;
    }

    // The sign picks the button and the size the number of taps, so Pages(-1) is one tap on
    // Previous and Pages(0) does nothing. A tap that fails ends the loop with the remaining steps
    // untaken.
    static void Pages(int steps) {
        for (int i = 0; i < std::abs(steps); ++i) ASSERT_TRUE(Tap(steps > 0 ? "SkinsNextButton" : "SkinsPreviousButton"));
    }
};

TEST_F(SkinsTest, ThePagesRunRoundTheSkinsAndTheIronTube) {
    OpenShop();
    EXPECT_EQ(TextOf("SkinsPageLabel"), "1/9");
    Pages(-1);
    EXPECT_EQ(TextOf("SkinsPageLabel"), "9/9") << "back from the first page to the iron tube's";
    EXPECT_TRUE(Shop().IsIronTubePage());
    EXPECT_TRUE(IsShown("SkinsWatchAndTryButton"));
    EXPECT_FALSE(IsShown("SkinsSelectButton"));
    EXPECT_TRUE(IsShown("IronTubeTitle"));
    EXPECT_FALSE(IsShown("SkinsTubeButton0")) << "the iron tube has no tubes to choose";
    EXPECT_EQ(Shop().backgroundImage->GetColor(), Shop().specialBackground.color);
    Pages(1);
    EXPECT_EQ(TextOf("SkinsPageLabel"), "1/9") << "forward from the last page to the first";
    EXPECT_EQ(Shop().backgroundImage->GetColor(), Shop().normalBackground.color);
    // Eight steps from page 1 reach page 9 without wrapping, so the iron tube's page is reached
    // from this side as well as by the step back above.
    Pages(8);
    EXPECT_EQ(TextOf("SkinsPageLabel"), "9/9");
    // The turns above number 1 + 1 + 8 = 10, and the check asks for more than ten sounds, so one
    // sound for each turn would not be enough on its own.
    EXPECT_GT(SoundsPlayed().size(), 10u) << "each page turn clicks";
}

TEST_F(SkinsTest, ALockedSkinShowsItsLockAndSellsNoTubeAndTube0NeverShowsAPrice) {
    struct Case {
        int page;
        int trophies;
        bool equip;
        // Both arrays are indexed by tube. A tube that shows its lock may still be pressed: locked
        // means not yet bought, interactable means the press would do something, which for an
        // unbought tube is the purchase.
        std::array<bool, 3> locked, interactable;
    };
    // The tubes cost 20 and 50 trophies. With 19 neither can be bought, with exactly 20 only tube
    // 1, with 500 both. The first row also has 500, so there it is the unowned skin and not the
    // balance that stops the sale.
    const Case cases[] = {
        {1, 500, false, {true, true, true}, {false, false, false}},  // Bald Diver, not owned
        {0, 500, true, {false, true, true}, {true, true, true}},     // Starter Joe, tubes affordable
        {0, 19, true, {false, true, true}, {true, false, false}},    // too few trophies for either
        {0, 20, true, {false, true, true}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", trophies " + std::to_string(c.trophies));
        score.totalTrophies = c.trophies;
        OpenShop();
        // Steps are counted from the page the shop opens on. The first row leaves the shop on page
        // 1 and the next uses zero steps, so the table relies on a reopened shop starting at
        // Starter Joe again.
        Pages(c.page);
        EXPECT_EQ(IsShown("SkinsSelectButtonLabel"), c.equip);
        EXPECT_EQ(IsShown("SkinsSelectLock"), !c.equip);
        EXPECT_EQ(IsInteractable("SkinsSelectButton"), c.equip);
        for (int t = 0; t < 3; ++t) {
            const std::string tube = "SkinsTubeButton" + std::to_string(t);
            EXPECT_EQ(IsShown(tube + "Locked"), c.locked[t]) << tube;
            EXPECT_EQ(IsInteractable(tube), c.interactable[t]) << tube;
        }
        EXPECT_EQ(Shop().tubeTextureContainers[0].PriceText->GetText(), "");
        EXPECT_EQ(Shop().tubeTextureContainers[1].PriceText->GetText(), "20");
        EXPECT_EQ(Shop().tubeTextureContainers[2].PriceText->GetText(), "50");
        if (c.page == 1) {
            // The tap itself succeeds although the button is inert; what must not happen is the
            // sale. The untouched balance and the tube still being locked show that the press had
            // no effect.
            ASSERT_TRUE(Tap("SkinsTubeButton1"));
            EXPECT_FALSE(SaveController::IsSkinTubeUnlocked(1, 1)) << "the locked skin's tube is not sold";
            EXPECT_EQ(score.totalTrophies, c.trophies);
        }
        Views()->HidePopupView();
        Seconds(1);
    }
}

TEST_F(SkinsTest, TheUnlockButtonSellsOnlyWithTheTrophiesAndASkinLeft) {
    struct Case {
        const char* name;
        int trophies;
        bool allOwned;
        bool sells;
    };
    // The price is 100: one trophy short sells nothing, and the exact amount sells and leaves 0.
    // The last row has 500, so only the lack of a skin to draw can hold the button back.
    const Case cases[] = {
        {"99 trophies", 99, false, false},
        {"100 trophies", 100, false, true},
        {"every unlockable skin owned", 500, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have bought a skin, and ownership is kept in the preferences. Without
        // the wipe the rows would depend on each other.
        Preferences::DeleteAll();
        if (c.allOwned) {
            // Marks skins 1 to 7 except the reward skin. Skin 0 is the starter and needs no entry;
            // the reward skin stays unowned on purpose, since it must not count as something the
            // button can still sell.
            for (int s = 1; s < 8; ++s) {
                if (s != dailySkin) SaveController::SaveUnlockedSkin(s, 0);
            }
        }
        score.totalTrophies = c.trophies;
        OpenShop();
        EXPECT_EQ(IsInteractable("SkinsUnlockButton"), c.sells);
        EXPECT_EQ(Shop().unlockButtonPulsingAnimator->IsPulsing(), c.sells) << "it pulses while it sells";
        ASSERT_TRUE(Tap("SkinsUnlockButton"));
        Frames(2);
        // The price is taken within two frames of the tap, long before the animation ends, so
        // leaving the shop midway could not give the trophies back.
        EXPECT_EQ(score.totalTrophies, c.sells ? c.trophies - 100 : c.trophies);
        EXPECT_EQ(Shop().IsSkinUnlockAnimationActive(), c.sells);
        // Outlasts the three-second animation of a sale, so the next row does not begin while the
        // buttons are still inert.
        Seconds(4);
        Views()->HidePopupView();
        Seconds(1);
    }
}

TEST_F(SkinsTest, ABoughtSkinCountsTheTrophiesDownUnlocksAfterTheAnimationAndIsEquippedFromThePopup) {
    ReadyServices();
    score.totalTrophies = 130;
    OpenShop();
    ASSERT_TRUE(Tap("SkinsUnlockButton"));
    // The draw is random, so the test asks which skin came out and derives its later expectations
    // from that index. Skin and selection are already settled at the tap; the animation only
    // presents them.
    const int unlocked = Roster().LastUnlockedCharacterSkinIndex();
    EXPECT_TRUE(Roster().IsSkinOwned(unlocked));
    EXPECT_NE(unlocked, dailySkin);
    EXPECT_EQ(Shop().SelectedIndex(), unlocked);

    // Half a second into the one-second count from 130 to 30. The bounds ask only for a value
    // strictly between the ends, so neither the exact frame nor the curve of the count matters.
    Seconds(0.5f);
    const int midway = std::stoi(TextOf("SkinsTrophiesNumber"));
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 130) << "the balance counts down over a second";
    EXPECT_FALSE(IsInteractable("SkinsNextButton")) << "every button is inert during the animation";
    EXPECT_FALSE(IsInteractable("SkinsCloseButton"));
    PressBack();
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Skins)) << "and so is the back key";
    // Together with the half second above this makes 1.1 s, just past the end of the count, while
    // the unlock animation is still running.
    Seconds(0.6f);
    EXPECT_EQ(TextOf("SkinsTrophiesNumber"), "30");

    // The last step swells the racer; the popup follows once the ten steps (3 s) are over.
    ASSERT_TRUE(FramesUntil([] { return Shop().skinCharacter->GetTransform().LocalScale().x > 1.05f; }, 150));
    EXPECT_TRUE(Shop().IsSkinUnlockAnimationActive());
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::SkinUnlock));
    Seconds(0.5f);
    EXPECT_FALSE(Shop().IsSkinUnlockAnimationActive());
    EXPECT_FLOAT_EQ(Shop().skinCharacter->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::SkinUnlock));
    EXPECT_EQ(TextOf("SkinName"), CharacterController::skinNames[static_cast<size_t>(unlocked)]);
    // The label is one-based: a skin with index 3 reads "4/9".
    EXPECT_EQ(TextOf("SkinsPageLabel"), std::to_string(unlocked + 1) + "/9");

    Seconds(1);
    ASSERT_TRUE(Tap("SkinUnlockEquipButton"));
    Seconds(1);
    // Equipping from the popup stores the skin together with tube 0, the one that comes with it.
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), unlocked);
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 0);
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::SkinUnlock));
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Skins)) << "the shop stays open behind it";
    EXPECT_TRUE(IsInteractable("SkinsSelectButton"));

    EXPECT_TRUE(Records("visitShop").empty()) << "visits wait for the shop to close";
    ASSERT_TRUE(Tap("SkinsCloseButton"));
    const std::vector<Record> transactions = Records("gameTransaction");
    ASSERT_EQ(transactions.size(), 1u);
    // The reference points into the local vector, which has to outlive it. It is const, so
    // operator[] inserts nothing: each key read below must be present in the record.
    const auto& t = transactions[0].parameters;
    EXPECT_EQ(t["itemSpent"], "trophies");
    EXPECT_EQ(t["amountSpent"], 100);
    EXPECT_EQ(t["itemAcquire"], "skin_" + std::to_string(unlocked));
    EXPECT_EQ(t["amountAcquire"], 1);
    EXPECT_EQ(t["itemAcquireType"], "skin");
    EXPECT_EQ(t["acquiringType"], "shop");
    // The balance before the purchase, 130, and not the 30 left after it.
    EXPECT_EQ(t["precoinAmount"], 130);
    const std::vector<Record> visits = Records("visitShop");
    ASSERT_EQ(visits.size(), 1u) << "a visit that bought sends no \"nothing\"";
    const auto& v = visits[0].parameters;
    EXPECT_EQ(v["visitResult"], "buy");
    EXPECT_EQ(v["paymentType"], "premiumCurrency");
    EXPECT_EQ(v["precoinAmount"], 130);
    EXPECT_EQ(v["amountSpent"], 100);
    // The two records name the same purchase differently: the transaction uses the skin's index,
    // the visit its display name. The tube test shows the same pair as "skin_0_tube_2" and
    // "skin_Starter Joe_tube_2".
    EXPECT_EQ(v["itemAcquired"], "skin_" + std::string(CharacterController::skinNames[static_cast<size_t>(unlocked)]));
    EXPECT_EQ(v["buttonSource"], "skin button");
    EXPECT_EQ(v["locationSource"], "main screen");
    EXPECT_EQ(v["currencyName"], "");
}

TEST_F(SkinsTest, ATubeIsBoughtChosenAndEquippedWithItsSkin) {
    ReadyServices();
    // Chosen so that the 50-trophy tube leaves 10, which is below the 20 of tube 1. One purchase
    // thus also shows that the other tube's button is brought up to date with the new balance.
    score.totalTrophies = 60;
    OpenShop();
    ASSERT_TRUE(Tap("SkinsTubeButton2"));
    EXPECT_TRUE(SaveController::IsSkinTubeUnlocked(0, 2));
    EXPECT_EQ(score.totalTrophies, 10);
    EXPECT_EQ(Shop().TubeIndices()[0], 2);
    EXPECT_FALSE(IsShown("SkinsTubeButton2Locked"));
    EXPECT_FLOAT_EQ(Shop().tubeTextureContainers[2].RectTransform->LocalScale().x, 1) << "the chosen tube stands out";
    // The chosen tube is drawn at full scale, and the tubes that are not chosen take
    // selectedTubeMaterialButtonSize.
    EXPECT_FLOAT_EQ(Shop().tubeTextureContainers[0].RectTransform->LocalScale().x, Shop().selectedTubeMaterialButtonSize);
    EXPECT_EQ(Shop().skinCharacter->Parts().tubeMeshRenderer->Materials()[0], Roster().GetCharacterTubeMaterial(0, 2))
        << "the preview rides the chosen tube";
    EXPECT_FALSE(IsInteractable("SkinsTubeButton1")) << "10 trophies do not buy the 20-trophy tube";

    ASSERT_TRUE(Tap("SkinsSelectButton"));
    Seconds(1);
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 0);
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 2);
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::Skins)) << "equipping closes the shop";
    const std::vector<Record> transactions = Records("gameTransaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].parameters["itemAcquire"], "skin_0_tube_2");
    EXPECT_EQ(transactions[0].parameters["itemAcquireType"], "skin_tube");
    EXPECT_EQ(transactions[0].parameters["amountSpent"], 50);
    // Select closed the shop, and that alone was enough to send the visit; no close button was
    // pressed.
    const std::vector<Record> visits = Records("visitShop");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].parameters["itemAcquired"], "skin_Starter Joe_tube_2");
}

TEST_F(SkinsTest, AVisitWithoutAPurchaseSendsOneNothingRecordHoweverTheShopCloses) {
    ReadyServices();
    score.totalTrophies = 42;
    // Both ways of closing run against the same services and the same file, so the records add up:
    // one for each pass, two when they are read after the loop.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "the close button");
        OpenShop();
        Pages(3);
        if (byBackKey) {
            PressBack();
        } else {
            ASSERT_TRUE(Tap("SkinsCloseButton"));
        }
        Seconds(1);
        EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::Skins));
        EXPECT_FALSE(Shop().skinUICamera->GetGameObject().ActiveSelf()) << "a closed shop draws nothing";
        EXPECT_FALSE(Shop().skinCharacter->GetGameObject().ActiveSelf());
    }
    const std::vector<Record> visits = Records("visitShop");
    ASSERT_EQ(visits.size(), 2u) << "one record a visit";
    for (const Record& visit : visits) {
        EXPECT_EQ(visit.parameters["visitResult"], "nothing");
        EXPECT_EQ(visit.parameters["paymentType"], "nothing");
        EXPECT_EQ(visit.parameters["precoinAmount"], 42);
        EXPECT_EQ(visit.parameters["amountSpent"], 0);
        EXPECT_EQ(visit.parameters["itemAcquired"], "nothing");
    }
    EXPECT_TRUE(Records("gameTransaction").empty());
}

// The iron tube may be ridden once per calendar day: after a ride its button waits, and the
// timer counts down, until the next local midnight.
TEST_F(SkinsTest, TheIronTubeIsUsedUpUntilTheNextLocalMidnight) {
    SaveController::DisableAds();  // with nothing to watch, the tube is the player's at once
    // The clock is set before the ride is stored, because the ride is stamped with the clock's
    // current time. Both times lie on the same day, twelve hours apart.
    Clock::SetNowForTesting(DateTime(2024, 3, 5, 8, 0, 0, DateTimeKind::Local));
    SaveController::SetIronTubeAsUsed();
    Clock::SetNowForTesting(DateTime(2024, 3, 5, 20, 0, 0, DateTimeKind::Local));
    OpenShop();
    Pages(-1);
    EXPECT_FALSE(IsInteractable("SkinsWatchAndTryButton"));
    // From 20:00 to midnight is four hours. A wait of 24 hours from the 08:00 ride would read
    // 12:00:00 instead, so this tells the two rules apart.
    EXPECT_EQ(TextOf("IronTubeTimer"), "04:00:00");
    EXPECT_FALSE(IsShown("IronTubeOffer"));
    ASSERT_TRUE(Tap("SkinsWatchAndTryButton"));
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Skins)) << "a used-up iron tube is not taken";

    Clock::SetNowForTesting(DateTime(2024, 3, 5, 23, 59, 58, DateTimeKind::Local));
    // The fixed clock does not move while frames run; the 1.1 s only give the view time to refresh
    // its timer. That is why the text still reads two seconds afterwards.
    Seconds(1.1f);
    EXPECT_EQ(TextOf("IronTubeTimer"), "00:00:02");
    // Only 16 hours and one second after the ride, yet on the next date, and so the tube is free.
    Clock::SetNowForTesting(DateTime(2024, 3, 6, 0, 0, 1, DateTimeKind::Local));
    Seconds(1.1f);
    EXPECT_TRUE(IsShown("IronTubeOffer")) << "a new day: the offer in place of the timer";
    EXPECT_FALSE(IsShown("IronTubeTimer"));
    ASSERT_TRUE(IsInteractable("SkinsWatchAndTryButton"));

    ASSERT_TRUE(Tap("SkinsWatchAndTryButton"));
    Seconds(1);
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::Skins));
    EXPECT_EQ(SaveController::GetLastIronTubeUseTime().Ticks(), Clock::Now().Ticks()) << "the ride is recorded";
    EXPECT_FALSE(Roster().IsIronTubeAvailable());
    // A month later on the same day of the month the tube is free again.
    Clock::SetNowForTesting(DateTime(2024, 4, 6, 9, 0, 0, DateTimeKind::Local));
    EXPECT_TRUE(Roster().IsIronTubeAvailable());
}

TEST_F(SkinsTest, TheNewSkinPopupOnTheResultsEquipsTheRewardSkinAndLeadsOn) {
    for (const bool equips : {true, false}) {
        SCOPED_TRACE(equips ? "equip" : "close");
        // The first pass equips the reward skin and stores it as the default. Without the wipe the
        // second pass, which only closes the popup, would not find skin 0 there.
        Preferences::DeleteAll();
        score.justUnlockedDailySkin = true;
        Reach(GameState::Score);
        ASSERT_EQ(Roster().UnlockDailySkin(false), dailySkin);
        Views()->ShowPopupView(PopupViewState::SkinUnlock);
        Seconds(1);
        EXPECT_EQ(TextOf("SkinName"), "Shark");
        ASSERT_TRUE(Tap(equips ? "SkinUnlockEquipButton" : "SkinUnlockCloseButton"));
        Frames(2);
        EXPECT_EQ(Game()->GameState(), GameState::Loading) << "on to the start menu, reloading the scene";
        EXPECT_EQ(SaveController::GetDefaultSkinIndex(), equips ? dailySkin : 0);
        Frames(5);
    }
}

TEST_F(SkinsTest, AfterLostRacesTheResultsOfferTheIronTube) {
    struct Case {
        const char* name;
        bool due;
        bool justUnlockedDailySkin;
        PopupViewState next;
    };
    // The second row differs from the first only in the reward skin, so it shows that a skin just
    // given takes precedence over an offer that is due.
    const Case cases[] = {
        {"the offer is due", true, false, PopupViewState::IronTube},
        {"not after the reward skin", true, true, PopupViewState::Tasks},
        {"not due", false, false, PopupViewState::Tasks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        score.canShowIronTubePromotion = c.due;
        score.justUnlockedDailySkin = c.justUnlockedDailySkin;
        score.ironTubePromotionsShown = 0;
        score.raceOver = true;
        Reach(GameState::Score);
        Seconds(2.3f);
        ASSERT_TRUE(Tap("CollectButton"));
        Seconds(2.2f);
        EXPECT_EQ(Views()->CurrentPopupViewState(), c.next);
        EXPECT_EQ(score.ironTubePromotionsShown, c.next == PopupViewState::IronTube ? 1 : 0)
            << "showing the offer starts the lost races' count afresh";
        if (c.next == PopupViewState::IronTube) {
            EXPECT_FALSE(Views()->GetView(ViewState::Score)->IsActive()) << "the results make way for the offer";
            Seconds(1);
            ASSERT_TRUE(Tap("IronTubeNoThanksButton"));
            Frames(2);
            EXPECT_EQ(Game()->GameState(), GameState::Loading) << "declined: on to the start menu";
        }
        Frames(5);
    }
}
