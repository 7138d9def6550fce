// Stored values the game did not write as it reads them, and stores it cannot use: every case
// reads as a documented value with one warning naming the key, or stops with one line naming the
// file and the reason; nothing that could not be read is overwritten without a word.
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TempStoreTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <functional>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Writes the value with SQLite itself, as another program or an older game could have.
void StoreRaw(const std::filesystem::path& file, const std::string& key, const std::string& sqlValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO prefs (key, value) VALUES ('" + key + "', " + sqlValue + ")";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class StoreFaultsTest : public TempStoreTest {};

TEST_F(StoreFaultsTest, ValuesOfAnotherTypeOrSizeReadAsTheirWholeNumberOrTheDefaultWithOneWarning) {
    const struct {
        const char* stored;  // as SQL
        int points;          // what GetPointCount reads
        const char* warning; // empty: none
    } cases[] = {
        {"3085", 3085, ""},
        {"'3085'", 3085, ""},
        {"3085.0", 3085, ""},
        {"4294967296", INT_MAX, "\"PointCount\" holds 4294967296, outside -2147483648 to 2147483647; read as 2147483647"},
        {"-9223372036854775808", INT_MIN, "outside -2147483648 to 2147483647; read as -2147483648"},
        {"30.5", 0, "\"PointCount\" holds the real 30.5, not a whole number; read as 0"},
        {"'lots'", 0, "\"PointCount\" holds the text \"lots\", not a whole number; read as 0"},
        {"x'00ff'", 0, "\"PointCount\" holds 2 bytes of data, not a whole number; read as 0"},
    };
    for (const auto& c : cases) {
        Preferences::Close();
        StoreRaw(folder / "prefs.sqlite3", "PointCount", c.stored);
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        LogCapture log;
        EXPECT_EQ(SaveController::GetPointCount(), c.points) << c.stored;
        EXPECT_EQ(SaveController::GetPointCount(), c.points) << c.stored;
        if (*c.warning) {
            EXPECT_EQ(log.Count(c.warning), 1) << c.stored << " warns once";
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.stored;
        }
    }
}

TEST_F(StoreFaultsTest, BalancesChangeInOneStepAndAnUnreadableOneIsReplacedWithAWord) {
    Preferences::Close();
    StoreRaw(folder / "prefs.sqlite3", "PointCount", "'3085'");
    StoreRaw(folder / "prefs.sqlite3", "TrophyCount", "x'00'");
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_EQ(SaveController::AddPoints(15), 3100) << "a text holding a whole number is added to";
    EXPECT_EQ(Preferences::GetInt("PointCount"), 3100) << "and written back as an integer";
    LogCapture log;
    EXPECT_EQ(SaveController::AddTrophies(2), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"TrophyCount\" holds 1 bytes of data"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"TrophyCount\" is replaced by 2"));

    // The sum stops at the limits of int, in both directions, and subtracting at 0.
    Preferences::SetInt("PointCount", INT_MAX - 5);
    EXPECT_EQ(SaveController::AddPoints(100), INT_MAX);
    Preferences::SetInt("PointCount", INT_MIN + 5);
    EXPECT_EQ(SaveController::AddPoints(-100), INT_MIN);
    EXPECT_EQ(SaveController::SubtractPoints(1), 0) << "a balance below 0 is raised to 0";
    Preferences::SetInt("PointCount", 10);
    EXPECT_EQ(SaveController::SubtractPoints(INT_MIN), INT_MAX);
    EXPECT_EQ(SaveController::SubtractPoints(INT_MAX), 0);
    // A level or a count below its start reads as its start.
    Preferences::SetInt("UpgradeSpeedLevel", -4);
    Preferences::SetInt("TotalRaceAmount", -1);
    EXPECT_EQ(SaveController::GetUpgradeLevel(0), 1);
    EXPECT_EQ(SaveController::Load().TotalRaceAmount, 0);
}

// Writes the file cannot take are kept, answered by reads, said once and saved once it takes them.
TEST_F(StoreFaultsTest, AFullDiskDuringPlayLosesNothingAndSaysSoOnce) {
    const std::string big(256 * 1024, 'x');
    LogCapture log;
    {
        FileSizeLimit full(64 * 1024);
        Preferences::SetString("Big", big);
        SaveController::AddPoints(40);
        SaveController::AddPoints(2);
        Preferences::Save();
        EXPECT_TRUE(Preferences::IsFailing());
        EXPECT_EQ(SaveController::GetPointCount(), 42);
        EXPECT_EQ(Preferences::GetString("Big"), big);
    }
    EXPECT_EQ(log.Count("Preferences: cannot save to"), 1);
    SaveController::AddPoints(1);
    EXPECT_FALSE(Preferences::IsFailing());
    EXPECT_TRUE(log.Contains("takes writes again"));
    Reopen();
    EXPECT_EQ(SaveController::GetPointCount(), 43);
    EXPECT_EQ(Preferences::GetString("Big"), big);
}

// Mounts the folder read-only for this process alone (a mount namespace of its own), since root
// writes through a file's permissions; without root the permissions serve.
bool MakeReadOnly(const std::filesystem::path& path) {
    if (geteuid() != 0) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        return true;
    }
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TEST(StoreOpenFaults, AStoreThatCannotBeUsedFailsTheOpenWithOneLineNamingTheFile) {
    const struct {
        const char* name;
        std::function<bool(const std::filesystem::path&)> arrange;  // false: cannot be arranged here
        const char* reason;
    } cases[] = {
        {"a directory in its place",
         [](const std::filesystem::path& f) { return std::filesystem::create_directory(f / "prefs.sqlite3"); },
         "Is a directory"},
        // Past a file-size limit SQLite says "disk I/O error"; on a full disk, "disk is full".
        {"a full disk", [](const std::filesystem::path&) { return true; }, "disk"},
        {"a read-only folder",
         [](const std::filesystem::path& f) {
             std::filesystem::create_directory(f / "ro");
             return MakeReadOnly(f / "ro");
         },
         ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        if (!c.arrange(folder.Path())) {
            ADD_FAILURE() << c.name << " could not be arranged";
            continue;
        }
        const std::filesystem::path data = std::string(c.name) == "a read-only folder" ? folder / "ro" : folder.Path();
        LogCapture log;
        bool opened = false;
        {
            std::optional<FileSizeLimit> full;
            if (std::string(c.name) == "a full disk") full.emplace(0);
            opened = Preferences::Open(data);
        }
        EXPECT_FALSE(opened) << c.name;
        EXPECT_FALSE(Preferences::IsOpen());
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].message.find((data / "prefs.sqlite3").string()), std::string::npos) << log.Lines()[0].message;
        EXPECT_NE(log.Lines()[0].message.find(c.reason), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(Preferences::OpenError(), log.Lines()[0].message.substr(std::string("Preferences: ").size()));
    }
}

TEST(StoreOpenFaults, AnotherProgramsDatabaseIsMovedAsideLikeADamagedFile) {
    for (const char* layout : {"CREATE TABLE scores (name, points)", "CREATE TABLE prefs (id INTEGER PRIMARY KEY, blob)"}) {
        TempFolder folder;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, layout, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        LogCapture log;
        ASSERT_TRUE(Preferences::Open(folder.Path())) << layout;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "it holds tables of another program")) << layout;
        Preferences::SetInt("PointCount", 5);
        EXPECT_EQ(Preferences::GetInt("PointCount"), 5);
        Preferences::Close();
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            copies += entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(copies, 1) << layout;
    }
}

}  // namespace
