// The bot in the shop and at the iron-tube offer, headless in the game's own main scene with the
// publishing services up: with a skin's price in trophies it opens the shop from the start menu,
// buys a random skin, equips it from the new-skin popup (and a tube when it affords one), then
// races in it; after a run of lost races it takes the offer, watches the advertisement and rides
// the next race on the iron tube. Everything goes through the pointer on the real buttons, and
// the purchases reach the analytics record.
#include "engine/platform/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "progression/ScoreController.h"
#include "racers/Bot.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "publishing/services/AnalyticsService.h"
#include "save/SaveController.h"
#include "screens/SkinsView.h"
#include "support/BotRaces.h"
#include "support/PublishingTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

class BotShop : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        ASSERT_TRUE(BotRaces::Install(GameSceneOptions().botScreenButtons));
        ReadyFacade();
    }
    void TearDown() override {
        Clock::UseSystemTime();
        BotRaces::Uninstall();
        PublishingTest::TearDown();
    }

    static bool In(GameState state) { return BotRaces::In(state); }
    static Bot& TheBot() { return *Object::FindFirstObjectByType<Bot>(); }

    // The analytics records of one event, oldest first.
    std::vector<nlohmann::ordered_json> Records(std::string_view event) const {
        std::vector<nlohmann::ordered_json> records;
        std::ifstream file(folder.Path() / std::string(AnalyticsService::FileName));
        for (std::string line; std::getline(file, line);) {
            const auto json = nlohmann::ordered_json::parse(line);
            if (json.at("event") == event) records.push_back(json.at("parameters"));
        }
        return records;
    }
};

TEST_F(BotShop, WithASkinsPriceInTrophiesTheBotBuysOneEquipsItAndRacesInIt) {
    Random::InitState(17);
    SaveController::AddTrophies(170);
    ASSERT_TRUE(BotRaces::LoadAtLevel(1));
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 60 * 30)) << "after shopping the bot races";

    const CharacterController& roster = *CharacterController::Instance();
    std::vector<int> bought;
    for (int s = 1; s < static_cast<int>(roster.PlayerSkins().size()); ++s) {
        if (SaveController::IsSkinUnlocked(s)) bought.push_back(s);
    }
    ASSERT_EQ(bought.size(), 1u) << "one skin for 100 of the 170 trophies";
    const int skin = bought[0];
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), skin) << "equipped from the new-skin popup";
    const int tube = SaveController::GetDefaultSkinTubeIndex();
    const int tubePrice = tube > 0 ? roster.PlayerSkins()[static_cast<size_t>(skin)].TubePrices[static_cast<size_t>(tube)] : 0;
    EXPECT_EQ(TheBot().Shopper().TubesBought(), tube > 0 ? 1 : 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 170 - 100 - tubePrice);

    const Character& racer = *PlayerController::Instance()->PlayerCharacter();
    EXPECT_EQ(racer.Parts().headgearMeshRenderer->GetMesh(), roster.PlayerSkins()[static_cast<size_t>(skin)].HeadgearTemplate->Mesh)
        << "the race is ridden in the bought skin";
    EXPECT_EQ(racer.Parts().tubeMeshRenderer->Materials()[0], roster.GetCharacterTubeMaterial(skin, tube));

    const auto transactions = Records("gameTransaction");
    ASSERT_FALSE(transactions.empty());
    EXPECT_EQ(transactions[0]["itemAcquire"], "skin_" + std::to_string(skin));
    const auto visits = Records("visitShop");
    ASSERT_EQ(visits.size(), tube > 0 ? 2u : 1u);
    for (const auto& visit : visits) EXPECT_EQ(visit["visitResult"], "buy");
}

// The bot goes by the price on the unlock button and the shop's counter, not by the roster's price
// and the stored balance: a shop that asks less than the roster sells to it, one that asks more
// than it has sees it leave with nothing.
struct ShownPrice {
    const char* name;
    int trophies;
    int shownPrice;
    int skinsBought;
};

class BotShopShownPrice : public BotShop, public ::testing::WithParamInterface<ShownPrice> {};

TEST_P(BotShopShownPrice, TheBotBuysByThePriceAndTheCounterTheShopShows) {
    const ShownPrice& c = GetParam();
    Random::InitState(17);
    SaveController::AddTrophies(c.trophies);
    ASSERT_TRUE(BotRaces::LoadAtLevel(1));
    const int rosterPrice = CharacterController::Instance()->SkinCost();
    ASSERT_EQ(c.trophies >= rosterPrice, c.skinsBought == 0) << "the stored balance would say the opposite";
    Object::FindFirstObjectByType<SkinsView>(true)->skinCost = c.shownPrice;
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 60 * 30));
    EXPECT_EQ(TheBot().Shopper().SkinsBought(), c.skinsBought);
    EXPECT_EQ(TheBot().Shopper().TubesBought(), 0) << "what is left is below every tube's price";
    EXPECT_EQ(SaveController::GetTrophyCount(), c.trophies - c.skinsBought * c.shownPrice);
    const auto visits = Records("visitShop");
    ASSERT_EQ(visits.size(), 1u) << "it looked into the shop once";
    EXPECT_EQ(visits[0]["visitResult"], c.skinsBought > 0 ? "buy" : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Cases, BotShopShownPrice,
                         ::testing::Values(ShownPrice{"BelowTheRostersPrice", 79, 60, 1},
                                           ShownPrice{"AboveTheCounter", 170, 200, 0}),
                         [](const ::testing::TestParamInfo<ShownPrice>& info) { return std::string(info.param.name); });

TEST_F(BotShop, AfterLostRacesTheBotTakesTheIronTubeOfferAndRidesTheNextRaceOnIt) {
    Random::InitState(5);
    ASSERT_TRUE(BotRaces::LoadAtLevel(3, 10));  // past the first-time field, which is never offered it
    TheBot().settings.ironTubeChance = 1;
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 60 * 30));
    // As if the races before had been lost.
    ScoreSettings settings = ScoreController::Instance()->Settings();
    settings.ironTubePromotionLostRaceAmount = 0;
    ScoreController::Instance()->Configure(settings);
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Score); }, 60 * 90));
    ASSERT_TRUE(FramesUntil([] { return GameObject::Find("IronTubePopup") != nullptr; }, 60 * 10))
        << "the results offer the iron tube";
    EXPECT_FALSE(PlayerController::IsIronTube());
    // The advertisement is watched to its end; the scene reloads for a race on the iron tube.
    ASSERT_TRUE(FramesUntil([] { return PlayerController::IsIronTube() && In(GameState::Start); }, 60 * 20));
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 60 * 10));
    const Character& racer = *PlayerController::Instance()->PlayerCharacter();
    EXPECT_EQ(racer.Parts().tubeMeshRenderer->Materials()[0], CharacterController::Instance()->IronTubeMaterial());
}

}  // namespace

namespace {

// A career from fresh progress on a clock that moves eight hours a race, so that the tasks are
// drawn anew every third race and pay trophies as a player's days would: the bot completes a
// set (the reward skin), saves up, and buys a skin in the shop.
TEST_F(BotShop, ACareerOfDaysEndsWithTheRewardSkinAndABoughtOne) {
    Random::InitState(4);
    DateTime now(2024, 6, 1, 9, 0, 0, DateTimeKind::Local);
    Clock::SetNowForTesting(now);
    ASSERT_TRUE(BotRaces::LoadAtLevel(1, 0));
    int races = 0;
    const auto bought = [] {
        int skins = 0;
        for (int s = 1; s < 8; ++s) skins += SaveController::IsSkinUnlocked(s) ? 1 : 0;
        return skins;
    };
    for (; races < 80 && (bought() < 2 || !SaveController::IsDailySkinUsed()); ++races) {
        ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 60 * 40)) << "race " << races + 1;
        ASSERT_TRUE(FramesUntil([] { return In(GameState::Start); }, 60 * 120)) << "race " << races + 1;
        now = now.AddHours(8);
        Clock::SetNowForTesting(now);
    }
    EXPECT_TRUE(SaveController::IsDailySkinUsed()) << "the reward skin after a whole set of tasks";
    EXPECT_GE(bought(), 2) << "a bought skin besides the reward skin";
    bool skinTransaction = false;
    for (const auto& t : Records("gameTransaction")) skinTransaction = skinTransaction || t["itemAcquireType"] == "skin";
    EXPECT_TRUE(skinTransaction);
    bool buyVisit = false;
    for (const auto& v : Records("visitShop")) buyVisit = buyVisit || v["visitResult"] == "buy";
    EXPECT_TRUE(buyVisit);
}

}  // namespace
