// tests/support/TempStoreTest.h — a test fixture with the preferences store open on a real SQLite
// file in a fresh temporary folder.
#pragma once

#include "engine/platform/Preferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

class TempStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Preferences::Open(folder.Path())); }
    // Closed again, so the next test starts without a store and with its warnings unspent.
    void TearDown() override { Preferences::Close(); }

    // Closes and opens the store again, as the next run of the game would.
    void Reopen() {
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
    }

    TempFolder folder;
};
