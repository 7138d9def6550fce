// The local decision service: its settings, the stored per-install identifier, the stable and
// weighted assignment of players to groups, the exclusions it honours and its answer's delay.
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "publishing/services/DecisionService.h"
#include "publishing/services/NimboEventHub.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <map>

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

// Exercises the decisions made without a server, from reading the settings to announcing a group.
// Campaign and Settings build small configurations in memory, and the fixture gives each test its
// own preference folder and collects the answers announced through EngagementComplete. A service
// draws its identifier from Random when none is stored, hashes it to pick a group by weight, and
// holds the answer back until enough time has been passed to Tick. Time moves only through those
// Tick calls, so nothing here waits in real time.
DecisionCampaign Campaign(std::vector<DecisionGroup> groups, bool excludesNewPlayers = false) {
    return {"needGLD", "gldVersion", excludesNewPlayers, std::move(groups)};
}

// The delay of 0.3 seconds lies between one and two ticks of 0.2, which lets a test look just
// before and just after the answer.
DecisionSettings Settings(DecisionCampaign campaign) {
    DecisionSettings s;
    s.answerDelaySeconds = 0.3f;
    s.campaigns = {std::move(campaign)};
    return s;
}

class DecisionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        subscription = NimboEventHub::EngagementComplete().Add([this](const std::string& test, const nlohmann::json& answer) {
            answers.emplace_back(test, answer);
        });
    }
    // The subscription goes first because its handler captures this fixture; the preferences close
    // before the folder member beneath them is destroyed.
    void TearDown() override {
        NimboEventHub::EngagementComplete().Remove(subscription);
        Preferences::Close();
    }

    TempFolder folder;
    EventSubscription subscription;
    std::vector<std::pair<std::string, nlohmann::json>> answers;
};

TEST(DecisionSettingsTest, TheShippedSettingsReadAndEachFaultNamesItsField) {
    std::string error;
    ResourceResult<nlohmann::json> content = Resources::LoadJson("settings/decisions");
    ASSERT_TRUE(content) << content.Error;
    const std::optional<DecisionSettings> shipped = DecisionSettings::FromJson(*content.Value, error);
    ASSERT_TRUE(shipped) << error;
    const DecisionCampaign* campaign = shipped->Find("needGLD");
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->parameter, "gldVersion");
    ASSERT_EQ(campaign->groups.size(), 3u);
    EXPECT_EQ(campaign->groups[0].name, "control");
    EXPECT_EQ(campaign->groups[2].name, "Update1_easyDifficultyB");
    EXPECT_TRUE(shipped->endpoint.empty()) << "the game decides locally unless an endpoint is set";

    // Each case puts one value into otherwise valid settings. Refused are a negative delay, an
    // endpoint with another scheme, a fragment or a space, a zero time-out, groups whose weights
    // add up to nothing, a negative weight, an empty decision point with no groups, and a field
    // the settings do not know.
    struct Case {
        const char* field;
        nlohmann::json value;
    } cases[] = {
        {"answerDelaySeconds", -1},
        {"endpoint", "ftp://decisions.example/engage"},
        {"endpoint", "https://decisions.example/engage#here"},
        {"endpoint", "https://decisions.example/a b"},
        {"endpointTimeoutSeconds", 0},
        {"campaigns", nlohmann::json::array({{{"decisionPoint", "needGLD"}, {"parameter", "gldVersion"},
                                              {"excludesNewPlayers", false},
                                              {"groups", nlohmann::json::array({{{"name", "a"}, {"weight", 0}}})}}})},
        {"campaigns", nlohmann::json::array({{{"decisionPoint", "needGLD"}, {"parameter", "gldVersion"},
                                              {"excludesNewPlayers", false},
                                              {"groups", nlohmann::json::array({{{"name", "a"}, {"weight", -2}}})}}})},
        {"campaigns", nlohmann::json::array({{{"decisionPoint", ""}, {"parameter", "gldVersion"},
                                              {"excludesNewPlayers", false}, {"groups", nlohmann::json::array()}}})},
        {"surprise", 1},
    };
    for (const Case& c : cases) {
        // A new copy each time, so that one case's fault does not carry over and get the next one
        // refused for the wrong reason.
        nlohmann::json broken = *content.Value;
        // Replaces a field that exists and adds one that does not, which is how "surprise" gets
        // in.
        broken[c.field] = c.value;
        EXPECT_FALSE(DecisionSettings::FromJson(broken, error)) << c.field << " = " << c.value;
        EXPECT_THAT(error, HasSubstr("decisions.json")) << c.field;
    }
}

TEST_F(DecisionServiceTest, TheIdentifierIsMadeOnceStoredAndFollowsTheSeed) {
    Random::InitState(41);
    // The service is a temporary and is gone after this line; what remains is the copied text and
    // the stored value.
    const std::string id = DecisionService(DecisionSettings{}).UserId();
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(Preferences::GetString(DecisionService::UserIdKey), id);
    // Changing the seed before the second start proves the identifier is read back: a freshly
    // drawn one would differ.
    Random::InitState(42);
    EXPECT_EQ(DecisionService(DecisionSettings{}).UserId(), id) << "a later start reads the stored identifier";

    Preferences::DeleteAll();
    EXPECT_NE(DecisionService(DecisionSettings{}).UserId(), id) << "another seed, another install";
    Preferences::DeleteAll();
    // Seeding comes directly before the service is made, since any draw in between would change
    // the identifier.
    Random::InitState(41);
    EXPECT_EQ(DecisionService(DecisionSettings{}).UserId(), id) << "the same seed replays the same install";
}

TEST(DecisionAssignmentTest, PlayersSplitByTheWeightsAndEachKeepsItsGroup) {
    struct Case {
        // The second set gives g0 no weight, so the expected shares are 0, 0.75 and 0.25; in the
        // third a lone group takes everyone, whatever its weight.
        std::vector<int> weights;
    } cases[] = {{{1, 1, 1}}, {{0, 3, 1}}, {{5}}};
    // With 6000 players a share of one third has a standard deviation of about 0.006, so the
    // tolerance of 0.025 is some four times that. The identifiers are the same in each run, so the
    // result does not vary from run to run.
    constexpr int Players = 6000;
    for (const Case& c : cases) {
        std::vector<DecisionGroup> groups;
        for (size_t i = 0; i < c.weights.size(); ++i) groups.push_back({fmt::format("g{}", i), c.weights[i]});
        const DecisionCampaign campaign = Campaign(groups);
        std::map<std::string, int> counts;
        for (int p = 0; p < Players; ++p) {
            // Pads the 64-bit hash with zeros to 32 hex digits, the shape of a real identifier.
            const std::string id = fmt::format("{:032x}", DecisionService::StableHash(std::to_string(p)));
            const DecisionGroup* group = DecisionService::AssignGroup(id, campaign);
            ASSERT_NE(group, nullptr);
            // Compares addresses, not names: both calls must point at the same entry, and the
            // campaign has to outlive the pointer.
            ASSERT_EQ(DecisionService::AssignGroup(id, campaign), group) << "the same player, the same group";
            ++counts[group->name];
        }
        const int total = campaign.TotalWeight();
        for (size_t i = 0; i < c.weights.size(); ++i) {
            const double share = counts[groups[i].name] / static_cast<double>(Players);
            // For a weight of 3 out of 4 this accepts 4500 players, give or take 150. A group
            // nobody fell into is created by the map lookup with a count of 0.
            EXPECT_NEAR(share, c.weights[i] / static_cast<double>(total), 0.025) << groups[i].name;
        }
    }
    // A player's group follows from the hash: it must be the same in every build and on every
    // machine (FNV-1a 64 with the splitmix64 finaliser, worked out apart from the code).
    EXPECT_EQ(DecisionService::StableHash("install/needGLD"), 0x5ccab0a7195ed82bull);
}

TEST_F(DecisionServiceTest, TheAnswerComesAfterTheDelayAndHonoursTheExclusions) {
    // ttexclude shuts a player out only where the campaign excludes new players, while excludeUser
    // does so even where it does not. A request that gets no group is still answered, with an
    // empty object and after the same delay.
    struct Case {
        const char* what;
        bool excludesNewPlayers;
        EventData parameters;
        std::string decisionPoint;
        bool isGroupAnswered;
    } cases[] = {
        {"a player in the test", false, {{"testName", std::string("Update1_easyDifficulty")}, {"ttexclude", false}}, "needGLD", true},
        {"a new player where new players take part", false, {{"ttexclude", true}}, "needGLD", true},
        {"a new player where they do not", true, {{"ttexclude", true}}, "needGLD", false},
        {"an existing player there", true, {{"ttexclude", false}}, "needGLD", true},
        {"a player to exclude", false, {{"ttexclude", false}, {"excludeUser", true}}, "needGLD", false},
        {"a point without a campaign", false, {}, "elsewhere", false},
    };
    for (const Case& c : cases) {
        answers.clear();
        // One group of weight 1 makes the result independent of the identifier, so only the
        // exclusions decide.
        DecisionService service(Settings(Campaign({{"Update1_easyDifficultyB", 1}}, c.excludesNewPlayers)));
        service.Request(c.decisionPoint, c.parameters);
        service.Tick(0.2f);
        EXPECT_TRUE(answers.empty()) << c.what << ": not before the delay";
        EXPECT_TRUE(service.IsWaiting());
        // Now 0.4 seconds have passed in all, beyond the 0.3 of the delay.
        service.Tick(0.2f);
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_FALSE(service.IsWaiting());
        const nlohmann::json& answer = answers[0].second;
        if (c.isGroupAnswered) {
            EXPECT_EQ(answer, nlohmann::json({{"parameters", {{"gldVersion", "Update1_easyDifficultyB"}}}})) << c.what;
        } else {
            EXPECT_EQ(answer, nlohmann::json::object()) << c.what;
        }
    }
    // The list is cleared at the start of a case, not at its end, so it still holds the answer of
    // the last one, which passed no parameters.
    EXPECT_EQ(answers[0].first, "elsewhere") << "without a test name the decision point names it";
}

TEST_F(DecisionServiceTest, TheNoticeCarriesTheTestNameAndAHandlerMayAskAgain) {
    DecisionService service(Settings(Campaign({{"A", 1}})));
    EventSubscription again = NimboEventHub::EngagementComplete().Add([&](const std::string&, const nlohmann::json&) {
        // Relies on the fixture's handler, added earlier, running first: the list then holds one
        // entry at the first notice and two at the second, so exactly one further request is made.
        if (answers.size() == 1) service.Request("needGLD", {{"testName", std::string("second")}});
    });
    service.Request("needGLD", {{"testName", std::string("first")}});
    service.Tick(1);
    // The second request was made inside the first Tick. It must survive the end of that call and
    // be answered by this one.
    service.Tick(1);
    // Removed before the first ASSERT, which could leave the test early with a handler that still
    // refers to the local service.
    NimboEventHub::EngagementComplete().Remove(again);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, "first");
    EXPECT_EQ(answers[1].first, "second");
    EXPECT_EQ(answers[1].second["parameters"]["gldVersion"], "A");
}

}  // namespace
