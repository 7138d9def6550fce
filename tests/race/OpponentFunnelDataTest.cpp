// Opponent settings: a new record carries the documented defaults, content is read field by
// field with faults that name the field, and every scene shares one instance per name.
#include "race/OpponentFunnelData.h"
#include "racers/OpponentType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using ::testing::HasSubstr;

namespace {

// Builds a complete record from the defaults, since the reader reports a missing field as a fault.
// A new required field therefore has to be added here too. The spread is 20 where the default is
// 15, so a reader that left the default in place would be caught.
nlohmann::json DefaultsAsJson() {
    const OpponentFunnelData d;
    return {{"PlayerDropForce", d.PlayerDropForce}, {"AIDropForce", d.AIDropForce}, {"TakeDownDelay", d.TakeDownDelay},
            {"TakeDownForwardForce", d.TakeDownForwardForce}, {"DistruptorTakeDownSpeed", d.DistruptorTakeDownSpeed},
            {"RespawnTime", d.RespawnTime}, {"AIRespawnTime", d.AIRespawnTime},
            {"IsDisruptorNextToPlayerLowerBound", d.IsDisruptorNextToPlayerLowerBound},
            {"IsDisruptorNextToPlayerHigherBound", d.IsDisruptorNextToPlayerHigherBound},
            {"TakeDownHorizontalExcessNeeded", d.TakeDownHorizontalExcessNeeded}, {"InitialOpponentSpread", 20},
            {"OpponentSpeedMin", d.OpponentSpeedMin}, {"OpponentSpeedMax", d.OpponentSpeedMax},
            {"IsOpponentTypeRusher", false}, {"OpponentTypeRusherAmount", d.OpponentTypeRusherAmount},
            {"IsOpponentTypeDefensive", d.IsOpponentTypeDefensive}, {"OpponentTypeDefensiveAmount", d.OpponentTypeDefensiveAmount},
            {"IsOpponentTypeDisruptor", d.IsOpponentTypeDisruptor}, {"OpponentTypeDisruptorAmount", d.OpponentTypeDisruptorAmount}};
}

TEST(OpponentFunnelDataTest, ANewRecordHoldsTheDefaults) {
    const OpponentFunnelData d;
    EXPECT_EQ(d.InitialOpponentSpread, 15);
    EXPECT_FLOAT_EQ(d.OpponentSpeedMin, 0.75f);
    EXPECT_FLOAT_EQ(d.OpponentSpeedMax, 1.1f);
    EXPECT_EQ(d.OpponentTypeRusherAmount + d.OpponentTypeDefensiveAmount + d.OpponentTypeDisruptorAmount, 7);
    // Pins the number behind the name, so reordering the enum shows up here.
    EXPECT_EQ(static_cast<int>(OpponentType::Disruptor), 2);
    EXPECT_EQ(ToString(OpponentType::Defensive), "Defensive");
}

TEST(OpponentFunnelDataTest, ContentIsReadFieldByField) {
    std::string error;
    const auto read = OpponentFunnelData::FromJson(DefaultsAsJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->InitialOpponentSpread, 20);
    EXPECT_FALSE(read->IsOpponentTypeRusher);

    struct Case {
        // Each case damages one field of an otherwise valid record, so the message can have just
        // one cause. The number 1 is not accepted as true, and an unknown key is refused instead
        // of skipped, which brings a misspelt field name to light.
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {[](nlohmann::json& j) { j.erase("OpponentSpeedMax"); }, "OpponentSpeedMax: is missing"},
        {[](nlohmann::json& j) { j["IsOpponentTypeRusher"] = 1; }, "IsOpponentTypeRusher: is not true or false"},
        {[](nlohmann::json& j) { j["OpponentTypeDisruptorAmount"] = -1; }, "OpponentTypeDisruptorAmount: -1 is outside 0 to 16"},
        {[](nlohmann::json& j) { j["OpponentSpeed"] = 1; }, "OpponentSpeed: is not a known field"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = DefaultsAsJson();
        c.spoil(json);
        // The string is shared by all cases; without clearing it, a message from the previous
        // round could be mistaken for this one's.
        error.clear();
        EXPECT_FALSE(OpponentFunnelData::FromJson(json, error)) << c.message;
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST(OpponentFunnelDataTest, EveryReaderOfANameSharesOneInstance) {
    std::string error;
    OpponentFunnelData* first = OpponentFunnelData::Load("default", error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(OpponentFunnelData::Load("default", error), first);
    // The pointer leads to the shared record and not to a copy, so a later Load of the same name
    // reads 1.3 where this test wrote it. Whoever changes a loaded record changes it for all its
    // readers.
    first->OpponentSpeedMax = 1.3f;
    EXPECT_FLOAT_EQ(OpponentFunnelData::Load("default", error)->OpponentSpeedMax, 1.3f);

    // An unknown name gives null and an error that contains the name, with no fallback to the
    // default record.
    EXPECT_EQ(OpponentFunnelData::Load("missing", error), nullptr);
    EXPECT_THAT(error, HasSubstr("missing"));
}

}  // namespace
