/*
 * Round-trips values through the typed key store and checks both ends: what reaches Preferences
 * and what the getters give back. Dates travel as decimal text of their packed 64-bit form, so a
 * broken text can turn up on reading, and the tests separate an absent date from an unreadable
 * one.
 */
#include "save/HCKeyStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/TempStoreTest.h"

#include <gtest/gtest.h>

namespace {

using HCKeyStoreTest = TempStoreTest;

TEST_F(HCKeyStoreTest, DatesRoundTripAsTheirPackedBinaryFormInDecimal) {
    // The last date lies 1,234,567 ticks, or 0.1234567 s, past a whole second, so rounding to
    // seconds or milliseconds would show.
    const DateTime dates[] = {
        DateTime(2024, 3, 9, 17, 5, 42, DateTimeKind::Local),
        DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc),
        DateTime(638'456'007'421'234'567, DateTimeKind::Unspecified),
    };
    for (const DateTime& date : dates) {
        HCKeyStore::SetDateTime("RateUsOfferedTime", date);
        EXPECT_EQ(Preferences::GetString("RateUsOfferedTime"), std::to_string(date.ToBinary()));
        const DateTime back = HCKeyStore::GetDateTime("RateUsOfferedTime", DateTime());
        EXPECT_EQ(back.Ticks(), date.Ticks());
        EXPECT_EQ(back.Kind(), date.Kind());
    }
    // The kind sits above the ticks: 630822816000000000 ticks plus 2^62 for UTC gives the number
    // expected below.
    HCKeyStore::SetPlayerPref(dates[1], "Other");
    EXPECT_EQ(Preferences::GetString("Other"), "5242508834427387904");
}

TEST_F(HCKeyStoreTest, UnreadableDatesLogAnErrorAndGiveTheDefault) {
    const DateTime fallback(2020, 5, 5);
    LogCapture log;
    EXPECT_EQ(HCKeyStore::GetDateTime("Missing", fallback), fallback);
    HCKeyStore::SetString("Empty", "");
    EXPECT_EQ(HCKeyStore::GetDateTime("Empty", fallback), fallback);
    // A missing or empty date is an ordinary state and must stay silent.
    EXPECT_TRUE(log.Lines().empty());

    // The last text is 2^63, one more than a signed 64-bit number holds.
    for (const char* bad : {"abc", "12x", "-1", "9223372036854775808"}) {
        log.Clear();
        HCKeyStore::SetString("Bad", bad);
        EXPECT_EQ(HCKeyStore::GetDateTime("Bad", fallback), fallback) << bad;
        EXPECT_EQ(log.Count("Bad"), 1) << bad;
    }
}

TEST_F(HCKeyStoreTest, SetPlayerPrefStoresEachValueWithItsOwnType) {
    HCKeyStore::SetPlayerPref(7, "int");
    HCKeyStore::SetPlayerPref(true, "bool");
    HCKeyStore::SetPlayerPref(2.5f, "float");
    // A literal converts to bool more readily than to std::string, so without its own handling it
    // would be stored as 1.
    HCKeyStore::SetPlayerPref("text", "literal");
    HCKeyStore::SetPlayerPref(std::string("more text"), "string");

    EXPECT_EQ(Preferences::GetInt("int"), 7);
    EXPECT_EQ(Preferences::GetInt("bool"), 1);
    EXPECT_EQ(Preferences::GetFloat("float"), 2.5f);
    EXPECT_EQ(Preferences::GetString("literal"), "text");
    EXPECT_EQ(Preferences::GetString("string"), "more text");
    EXPECT_TRUE(HCKeyStore::GetBool("bool"));
    EXPECT_TRUE(HCKeyStore::GetBool("Missing", true));
    HCKeyStore::SetBool("bool", false);
    EXPECT_FALSE(HCKeyStore::GetBool("bool", true));
}

}  // namespace
