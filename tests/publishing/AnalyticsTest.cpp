// The analytics catalogue as it reaches analytics.jsonl: each event's parameters in order,
// the mission events from the level events, and what is kept or lost.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "flow/GameEventArg.h"
#include "flow/GameFlow.h"
#include "flow/SessionState.h"
#include "publishing/Analytics.h"
#include "publishing/NetworkCheck.h"
#include "publishing/SendDeltaEvent.h"
#include "publishing/services/AnalyticsService.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/DecisionService.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "support/FileSizeLimit.h"
#include "support/PublishingTest.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

namespace {

// One line of the record, taken apart. The parameters use ordered_json because the plain json type
// sorts its keys, which would hide the order the catalogue tests compare; names holds those keys
// in file order.
struct Line {
    std::string event;
    std::vector<std::string> names;
    nlohmann::ordered_json parameters;
    std::string time;
};

}  // namespace

class AnalyticsTest : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        // Built from the saved skin index instead of being fixed, so a test can choose the name
        // through the store: index 2 gives "skin2".
        GameFlow::Bind(FlowText::EquippedSkinName, []() -> std::optional<std::string> {
            return "skin" + std::to_string(SaveController::GetDefaultSkinIndex());
        });
        GameFlow::Bind(FlowQuery::DidUpgradeBeforeRace, []() -> std::optional<int> { return 1; });
        // The 340 here and the 5 below are the values the catalogue test expects back as userScore
        // and userLevel.
        GameFlow::Bind(FlowQuery::CurrentRacePoints, []() -> std::optional<int> { return 340; });
        GameFlow::Bind(FlowQuery::CurrentRacePosition, []() -> std::optional<int> { return 5; });
    }

    void TearDown() override {
        // The bindings are shared by the whole process, so they are removed before the base class
        // takes the rest down.
        GameFlow::UnbindAll();
        PublishingTest::TearDown();
    }

    // The game's own main scene, with its analytics listening to the level events; the
    // services keep the test's tuning and stay offline.
    static void LoadMainScene() {
        ASSERT_TRUE(GameContent::Load());
        // This and the next line come after the content load, so the test's values are the ones in
        // force when the scene is loaded.
        NimboMgr::settings = TestSettings();
        NetworkCheck::SetNetworkCheckUrl("");
        RegisterGameScenes();
        SceneManager::LoadScene(1);
        Frames(2);
        // The raised level events become mission events through this component; without it in the
        // scene the raises would leave nothing in the record, and the test would fail far from the
        // cause.
        ASSERT_NE(Object::FindFirstObjectByType<Analytics>(), nullptr);
    }

    // Reads the file afresh on each call, so the result shows what had been written up to then. A
    // missing file gives an empty list, while a line without one of the three fields makes at()
    // throw and fails the test.
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        std::ifstream file(folder / "analytics.jsonl");
        for (std::string text; std::getline(file, text);) {
            const auto json = nlohmann::ordered_json::parse(text);
            Line line{json.at("event"), {}, json.at("parameters"), json.at("time")};
            for (const auto& item : line.parameters.items()) line.names.push_back(item.key());
            lines.push_back(std::move(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsTest, TheLevelEventsAndSendersWriteTheCatalogueInOrder) {
    // Must come before the first event: events sent before the services are ready are dropped, not
    // kept for later.
    ReadyFacade();
    // Comes back in the mission events as skinName "skin2" and tubeName "2".
    SaveController::SaveDefaultSkin(2, 1);
    LoadMainScene();
    SaveController::SetTutorialToolTipShown(1);  // after the upgrades' start-up, which writes it
    // Decides missionStartedType: the run is a reload for the first two events, which makes the
    // start a "retry", and is not one for the completed event, which is then "new".
    SessionState::Shared().isReload = true;
    Assets::Get<GameEventArg>("levelStarted").Raise(3);
    Assets::Get<GameEventArg>("levelFailed").Raise(3);
    SessionState::Shared().isReload = false;
    Assets::Get<GameEventArg>("levelCompleted").Raise(4);
    SendDeltaEvent::GameTransaction("points", 120, "SpeedUpgradeView", 1, "upgrade", -40, "incremenetalUpgrade");
    SendDeltaEvent::DailyTask("Jump over 3 racers", "Medium", true);
    SendDeltaEvent::PopUp("rateUs", "later", "rate us", "initiated");
    SendDeltaEvent::TutorialScheme("1", 0, "watchedToturial", 2);

    const std::vector<Line> lines = Lines();
    // Three raised events and four direct calls make seven lines. The check is fatal because the
    // loop below uses the line's index on an array of seven expectations.
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<std::string> mission = {"isTutorial", "missionID", "missionName", "missionStartedType", "userXP",
                                              "skinName", "tubeName"};
    // Puts the seven common mission parameters in front of an event's own, so the whole list is
    // compared in order and not just the part that differs.
    auto with = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = mission;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    struct Expected {
        const char* event;
        std::vector<std::string> names;
    } expected[] = {
        {"missionStarted", with({"toolTipShown_IND", "textUpgradeShown_IND", "upgradeBeforeIND"})},
        {"missionFailed", with({"userScore", "userLevel", "toolTipShown_IND", "textUpgradeShown_IND", "upgradeBeforeIND",
                                "totalBumpedByOthers", "totalBumpedOthers"})},
        {"missionCompleted", with({"userScore", "toolTipShown_IND", "textUpgradeShown_IND", "upgradeBeforeIND",
                                   "totalBumpedByOthers", "totalBumpedOthers"})},
        {"gameTransaction", {"missionID", "itemSpent", "amountSpent", "itemAcquire", "amountAcquire", "itemAcquireType",
                             "acquiringType", "precoinAmount"}},
        {"dailyTasks", {"missionID", "taskName", "taskType", "lastTaskOfTheDay"}},
        {"popUp", {"missionID", "popUpLocation", "popupResult", "popUpName", "initiateType"}},
        {"tutorialScheme", {"wasShown_IND", "upgradeBeforeIND", "stepName", "stepNumber"}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].event, expected[i].event);
        // Compares order and length together, so a parameter that is added, missing or swapped
        // with its neighbour fails.
        EXPECT_THAT(lines[i].names, ElementsAreArray(expected[i].names)) << expected[i].event;
        EXPECT_THAT(lines[i].time, MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}"));
    }
    const auto& started = lines[0].parameters;
    EXPECT_EQ(started["isTutorial"], false);
    // The level number goes out as text, whereas userXP, userScore and userLevel go out as
    // numbers; json compares types as well, so "3" and 3 would not match.
    EXPECT_EQ(started["missionID"], "3");
    EXPECT_EQ(started["missionStartedType"], "retry");
    EXPECT_EQ(started["userXP"], 0);
    EXPECT_EQ(started["skinName"], "skin2");
    EXPECT_EQ(started["tubeName"], "2");
    EXPECT_EQ(started["toolTipShown_IND"], 1);
    EXPECT_EQ(started["upgradeBeforeIND"], 1);
    EXPECT_EQ(lines[1].parameters["userLevel"], 5);
    EXPECT_EQ(lines[2].parameters["missionStartedType"], "new");
    EXPECT_EQ(lines[2].parameters["userScore"], 340);
    const auto& transaction = lines[3].parameters;
    EXPECT_EQ(transaction["missionID"], "1") << "other events carry the saved track level";
    // The view's name was passed in as "SpeedUpgradeView" and arrives without its ending.
    EXPECT_EQ(transaction["itemAcquire"], "SpeedUpgrade");
    EXPECT_EQ(transaction["precoinAmount"], 0) << "a negative balance is sent as 0";
    // The spaces of the task's text arrive as underscores, and below it the flag true arrives as
    // the number 1.
    EXPECT_EQ(lines[4].parameters["taskName"], "Jump_over_3_racers");
    EXPECT_EQ(lines[4].parameters["lastTaskOfTheDay"], 1);
    EXPECT_EQ(lines[6].parameters["wasShown_IND"], "1");
}

TEST_F(AnalyticsTest, ShopVisitsWaitInOrderUntilSent) {
    ReadyFacade();
    SendDeltaEvent::LogVisitShop("buy", "premiumCurrency", 90, 50, "skin_skin3", "skin button", "main screen", "");
    SendDeltaEvent::LogVisitShop("buy", "premiumCurrency", 40, 30, "skin_skin3_tube_2", "skin button", "main screen", "");
    EXPECT_TRUE(SendDeltaEvent::HasVisitShopEventsPending());
    // Logging a visit only puts it in the queue; nothing may reach the record until the visits are
    // sent.
    EXPECT_THAT(Lines(), IsEmpty());
    SendDeltaEvent::SendVisitShopEvents();
    // Sending also empties the queue, so a second send would not write the same visits again.
    EXPECT_FALSE(SendDeltaEvent::HasVisitShopEventsPending());
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0].names, ElementsAre("missionID", "visitResult", "paymentType", "precoinAmount", "amountSpent",
                                            "itemAcquired", "buttonSource", "locationSource", "currencyName"));
    EXPECT_EQ(lines[1].parameters["itemAcquired"], "skin_skin3_tube_2");
}

TEST_F(AnalyticsTest, TheRecordIsOnlyAppendedToAndKeepsNothingItMayNot) {
    { std::ofstream(folder / "analytics.jsonl") << R"({"time":"earlier","event":"kept","parameters":{}})" << "\n"; }
    LogCapture log;
    // Sent before the services are ready, so it is lost with a warning and must not turn up once
    // they are.
    SendDeltaEvent::PopUp("postLevel", "double", "earned points popup", "initiated");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "failed to log deltaDNA event because Nimbo is not ready"));
    NimboWrapper* nimbo = ReadyFacade();
    nimbo->Manager()->Consent()->SetAnalyticsAllowed(false);
    SendDeltaEvent::PopUp("postLevel", "collect", "earned points popup", "initiated");
    nimbo->Manager()->Consent()->SetAnalyticsAllowed(true);
    // Has the same contents as the early event, so the value checked at the end cannot tell the
    // two apart; it is the count of two lines, the one already in the file and this one, that
    // proves the early event was lost.
    SendDeltaEvent::PopUp("postLevel", "double", "earned points popup", "initiated");

    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << "events before readiness and without consent are not kept";
    EXPECT_EQ(lines[0].event, "kept");
    EXPECT_EQ(lines[1].parameters["popupResult"], "double");
}

// A disk that fills part way through a record must not leave half of it: every line of the
// record stays a whole event, and writing goes on once there is room again.
TEST(AnalyticsServiceTest, ARecordIsWrittenWholeOrNotAtAllWhenTheDiskFills) {
    TempFolder folder;
    // There is no fixture here, so the test opens the store itself; the service writes its record
    // into that same folder, where the path below looks for it.
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    ServiceOverlay overlay({});
    ConsentService consent(overlay);
    DecisionService decisions{DecisionSettings{}};
    AnalyticsService service(consent, decisions);
    // The long note makes a record much larger than the 100 spare bytes of the limit, so the limit
    // falls inside a record and not between two.
    const EventData parameters{{"note", std::string(300, 'n')}};
    const std::filesystem::path record = folder / AnalyticsService::FileName;
    // Written without a limit, so that its size can serve as the measure for the limit below.
    ASSERT_TRUE(service.LogEvent(0, "first", parameters, false));
    int refused = 0;
    {
        // Room for a few records and then part of one.
        FileSizeLimit full(std::filesystem::file_size(record) * 3 + 100);
        // If the first record has S bytes, the limit is 3S + 100. Two "filling" records, each 2
        // bytes longer by their name, bring the file to 3S + 4; the third finds 96 bytes left and
        // is refused, as are the rest, so 4 of the 6 fail.
        for (int i = 0; i < 6; ++i) refused += service.LogEvent(0, "filling", parameters, false) ? 0 : 1;
    }
    // Shows that the limit was really reached; otherwise the test would pass without having tried
    // a full disk.
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(service.LogEvent(0, "last", parameters, false));
    Preferences::Close();
    std::ifstream in(record);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        // Checked before parsing, so a half-written record fails with its text shown instead of
        // with an exception.
        ASSERT_TRUE(nlohmann::json::accept(line)) << "a cut record: " << line;
        events.push_back(nlohmann::json::parse(line)["event"]);
    }
    // The accepted fillings plus "first" and "last": with 4 refused, 6 - 4 + 2 = 4 lines. A
    // refused record must leave no line, and an accepted one must not be missing.
    ASSERT_EQ(events.size(), 6u - refused + 2);
    EXPECT_EQ(events.front(), "first");
    EXPECT_EQ(events.back(), "last");
}

TEST(AnalyticsServiceTest, TextsThatAreNotUtf8StillMakeAValidLine) {
    // The byte 0xff cannot occur in UTF-8, and the json library by default throws when it writes
    // such a string, so the text has to be dealt with before or during writing.
    const std::string line = AnalyticsService::FormatLine("2026-01-01T00:00:00.000", "popUp", {{"name", std::string("a\xff")}});
    EXPECT_TRUE(nlohmann::json::accept(line));
    EXPECT_EQ(line.back(), '\n');
}

TEST_F(AnalyticsTest, UnboundSourcesSendNeutralValuesAndWarnOnce) {
    // Removes the sources bound in SetUp, so the event has to be filled without them.
    GameFlow::UnbindAll();
    ReadyFacade();
    LogCapture log;
    SendDeltaEvent::MissionFailed({});
    SendDeltaEvent::MissionFailed({});
    EXPECT_EQ(log.Count("SendDeltaEvent: no source for userScore"), 1);
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Looks at the second event, sent after the warning was already given, to show that the
    // neutral values do not depend on the warning.
    EXPECT_EQ(lines[1].parameters["skinName"], "");
    EXPECT_EQ(lines[1].parameters["userScore"], 0);
    EXPECT_EQ(lines[1].parameters["upgradeBeforeIND"], 0);
}
