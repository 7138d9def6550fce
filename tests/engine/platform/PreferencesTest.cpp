/*
 * Checks the key-value store for player settings, kept in an SQLite file, from plain reads and
 * writes to damaged files and folders that cannot be made. The store is one per process and is
 * reached through static calls, so Open and Close change what the following calls see. Tests on
 * the TempStoreTest fixture start with an open store in a temporary folder; the others open it
 * themselves and hold a StoreAndClockReset. Several tests look past the interface at the files,
 * comparing their bytes, modes and names.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "support/StoreAndClockReset.h"
#include "support/TempFolder.h"
#include "support/TempStoreTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

namespace {

// Reads raw bytes, so damaged files can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Counts errors alone, so warnings and notes in the same capture do not disturb a check for
// exactly one error.
int ErrorCount(const LogCapture& log) {
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
    return errors;
}

using PreferencesTest = TempStoreTest;

TEST_F(PreferencesTest, FreshStoreAnswersDefaultsThenWhatWasWritten) {
    EXPECT_FALSE(Preferences::HasKey("PointCount"));
    EXPECT_EQ(Preferences::GetInt("PointCount", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("CurrentTasks", "0:0/1:0/2:0"), "0:0/1:0/2:0");

    Preferences::SetInt("PointCount", -42);
    Preferences::SetFloat("Volume", 0.1f);
    Preferences::SetString("CurrentTasks", "3:7/5:2/9:30");
    Preferences::SetString("Empty", "");
    Preferences::SetInt("PointCount", 120);  // replaces

    EXPECT_EQ(Preferences::GetInt("PointCount", 7), 120);
    // Compared without a tolerance: a float must come back bit for bit, even one such as 0.1 that
    // has no exact binary form.
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("CurrentTasks"), "3:7/5:2/9:30");
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    // A stored empty string is a value of its own; the default is for keys that are absent.
    EXPECT_EQ(Preferences::GetString("Empty", "default"), "");
}

TEST_F(PreferencesTest, ReadingAnotherTypeThanWrittenAnswersTheDefault) {
    Preferences::SetInt("int", 5);
    Preferences::SetFloat("float", 2.5f);
    Preferences::SetString("string", "5");

    // Nothing is converted between types: neither the number 5 read as text nor the text "5" read
    // as a number gives an answer.
    EXPECT_EQ(Preferences::GetFloat("int", -1), -1);
    EXPECT_EQ(Preferences::GetString("int", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("float", -1), -1);
    EXPECT_EQ(Preferences::GetString("float", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("string", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("string", -1), -1);
    // A float with a whole value is still a float.
    Preferences::SetFloat("whole", 3.0f);
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);

    // Writing another type replaces the value and its type.
    Preferences::SetString("int", "now text");
    EXPECT_EQ(Preferences::GetInt("int", -1), -1);
    EXPECT_EQ(Preferences::GetString("int"), "now text");
}

TEST_F(PreferencesTest, AnyTextIsAKeyOrValueAndSurvivesAReopen) {
    // Quotes would break a statement built by joining text, and % or * would match other keys in a
    // pattern search. The empty text and one of 5,000 characters try the extremes of length.
    const std::string texts[] = {
        "it's",
        "say \"hi\"",
        "SkinTubeUnlocked[3][2]",
        "'); DROP TABLE prefs; --",
        "%_*?",
        "Ünïcødé 日本語 🏄",
        "line\nbreak\ttab",
        "",
        std::string(5000, 'k'),
    };
    // All are written before any is read, so a key that matched another one's entry would
    // overwrite it and be noticed.
    for (const std::string& text : texts) Preferences::SetString(text, "value of " + text);
    Reopen();
    for (const std::string& text : texts) {
        EXPECT_EQ(Preferences::GetString(text), "value of " + text) << text;
    }
    // Dropping the quote from "it's" would have stored it under this key.
    EXPECT_FALSE(Preferences::HasKey("its"));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllLastAcrossAReopen) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    Preferences::DeleteKey("b");
    Reopen();
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    Preferences::SetInt("a", 4);
    EXPECT_EQ(Preferences::GetInt("a"), 4);
}

// The browser build copies the store to the browser's storage whenever this count moves.
TEST_F(PreferencesTest, TheWriteCountMovesWithEveryChangeAndWithNothingElse) {
    const std::uint64_t start = Preferences::WriteCount();
    Preferences::SetInt("a", 1);
    Preferences::SetFloat("b", 2);
    Preferences::SetString("c", "three");
    Preferences::DeleteKey("a");
    Preferences::DeleteAll();
    // Three sets, one delete and one delete-all make five. Clearing the store counts once, though
    // two keys were left in it.
    EXPECT_EQ(Preferences::WriteCount(), start + 5);
    (void)Preferences::GetInt("b");
    (void)Preferences::HasKey("c");
    Preferences::Save();
    EXPECT_EQ(Preferences::WriteCount(), start + 5);
    Preferences::Close();
    Preferences::SetInt("dropped", 1);
    // A write dropped because the store is closed changes nothing on disk, so the count stays.
    EXPECT_EQ(Preferences::WriteCount(), start + 5);
}

// A reader that keeps an answer while the revision stays must see every change this process makes.
TEST_F(PreferencesTest, TheRevisionMovesWithEveryChangeOpenAndCloseAndNotWithReads) {
    // The rows run in this order and build on each other. By the time of "delete all" the only key
    // is already gone, and the revision must move all the same. "set while closed" needs the close
    // before it, and "open" ends that state.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"set", [] { Preferences::SetInt("a", 1); }},
        {"add", [] { (void)Preferences::AddInt("a", 2, 0, 10); }},
        {"delete", [] { Preferences::DeleteKey("a"); }},
        {"delete all", [] { Preferences::DeleteAll(); }},
        {"close", [] { Preferences::Close(); }},
        {"set while closed", [] { Preferences::SetInt("a", 1); }},
        {"open", [this] { ASSERT_TRUE(Preferences::Open(folder.Path())); }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = Preferences::Revision();
        change();
        // The check asks for a different number, not a particular step, so a change may move the
        // revision by more than one.
        EXPECT_NE(Preferences::Revision(), before) << name;
        (void)Preferences::GetInt("a");
        (void)Preferences::HasKey("a");
        Preferences::Save();
        const std::uint64_t after = Preferences::Revision();
        (void)Preferences::GetStored("a");
        EXPECT_EQ(Preferences::Revision(), after) << "a read after " << name;
    }
}

TEST_F(PreferencesTest, SaveFoldsEveryWriteIntoTheMainFile) {
    for (int i = 0; i < 50; ++i) Preferences::SetInt("key" + std::to_string(i), i);
    Preferences::Save();
    // A copy of the main file alone, without the write-ahead log, must hold the values.
    TempFolder copy;
    // The store is still open here, because closing it would also fold the log into the main file
    // and hide whether Save had done so.
    std::filesystem::copy_file(Preferences::FilePath(), copy / Preferences::FileName);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(copy.Path()));
    // The last key written is the one most likely to be still waiting in the log.
    EXPECT_EQ(Preferences::GetInt("key49", -1), 49);
}

TEST(Preferences, FolderAndFilesAreForTheOwnerOnly) {
    StoreAndClockReset reset;
    TempFolder parent;
    const auto folder = parent / "data" / "player";
    // With umask 022, new folders would usually come out as 0755 and new files as 0644, both
    // readable by others.
    const mode_t previous = umask(022);
    ASSERT_TRUE(Preferences::Open(folder));
    // A write makes SQLite create the -wal file. It normally goes away when the last connection
    // closes, so its mode is checked while the store is open.
    Preferences::SetInt("PointCount", 1);
    umask(previous);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(folder / "prefs.sqlite3"), 0600u);
    EXPECT_EQ(Mode(folder / "prefs.sqlite3-wal"), 0600u);
}

TEST(Preferences, AnExistingFileIsMadeOwnerOnly) {
    StoreAndClockReset reset;
    TempFolder folder;
    // SQLite takes a file of zero length as an empty database, so this one is opened in place and
    // not treated as damaged.
    WriteFile(folder / "prefs.sqlite3", "");
    // Set with chmod, since the mode of a new file would depend on the umask of whoever runs the
    // tests.
    chmod((folder / "prefs.sqlite3").c_str(), 0644);
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_EQ(Mode(folder / "prefs.sqlite3"), 0600u);
}

// Damaged files of two kinds: not a database at all, and a real store cut short.
class DamagedStore : public ::testing::TestWithParam<bool> {};

TEST_P(DamagedStore, IsMovedAsideWithOneErrorAndAnEmptyStoreTakesOver) {
    StoreAndClockReset reset;
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    if (GetParam()) {
        WriteFile(file, std::string(8192, 'x'));
    } else {
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        // 400 values of 200 bytes are 80,000 bytes of text, so the file spans many pages and
        // cutting it in half leaves a valid start with much of the content gone.
        for (int i = 0; i < 400; ++i) Preferences::SetString("key" + std::to_string(i), std::string(200, 'v'));
        Preferences::Close();
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    }
    // Kept for comparison: the file moved aside must hold these bytes unchanged, so that its
    // content can still be recovered.
    const std::string damaged = ReadFile(file);
    // The name of the file moved aside carries the time, so the clock is fixed to make it
    // predictable: 17:05:42 on 9 March 2024 becomes 20240309-170542.
    Clock::SetNowForTesting(DateTime(2024, 3, 9, 17, 5, 42, DateTimeKind::Local));

    // Started after the damage is prepared, so the count of one covers this Open alone.
    LogCapture log;
    ASSERT_TRUE(Preferences::Open(folder.Path()));

    const auto aside = folder / "prefs.sqlite3.corrupt-20240309-170542";
    EXPECT_EQ(ReadFile(aside), damaged);
    ASSERT_EQ(ErrorCount(log), 1);
    // The name of the file moved aside begins with the store's own path. The space after the path
    // makes sure the message names the original too.
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + " "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
    EXPECT_FALSE(Preferences::HasKey("key1"));
    Preferences::SetInt("PointCount", 30);
    // Opening again shows that the new store was really written to disk and is not itself taken
    // for damaged.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_EQ(Preferences::GetInt("PointCount"), 30);
}

INSTANTIATE_TEST_SUITE_P(Preferences, DamagedStore, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NotADatabase" : "CutShort"; });

TEST(Preferences, ASecondDamagedFileInTheSameSecondKeepsTheFirstCopy) {
    StoreAndClockReset reset;
    TempFolder folder;
    Clock::SetNowForTesting(DateTime(2024, 3, 9, 17, 5, 42, DateTimeKind::Local));
    WriteFile(folder / "prefs.sqlite3", std::string(4096, 'a'));
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    // The first Open left a new, healthy store under the old name. It is closed before its file is
    // overwritten with the second damaged content.
    Preferences::Close();
    WriteFile(folder / "prefs.sqlite3", std::string(4096, 'b'));
    ASSERT_TRUE(Preferences::Open(folder.Path()));
    EXPECT_EQ(ReadFile(folder / "prefs.sqlite3.corrupt-20240309-170542"), std::string(4096, 'a'));
    // The clock has not moved, so both copies want the same name. The second gets -2 instead of
    // replacing the first.
    EXPECT_EQ(ReadFile(folder / "prefs.sqlite3.corrupt-20240309-170542-2"), std::string(4096, 'b'));
}

TEST(Preferences, WhileClosedReadsAnswerDefaultsAndWritesAreDroppedWithOneWarning) {
    StoreAndClockReset reset;
    LogCapture log;
    Preferences::SetInt("PointCount", 5);
    Preferences::SetString("CurrentTasks", "x");
    Preferences::DeleteAll();
    Preferences::Save();
    // Four calls needed an open store, two sets, a delete-all and a save, yet they share a single
    // warning and do not fill the log.
    EXPECT_EQ(log.Count("not open"), 1);
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_EQ(Preferences::GetInt("PointCount", 9), 9);
    EXPECT_EQ(Preferences::GetString("CurrentTasks", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("PointCount"));
}

TEST(Preferences, AFolderThatCannotBeMadeLeavesTheStoreClosed) {
    StoreAndClockReset reset;
    TempFolder parent;
    // A file already has the name the folder needs, so making the folder fails whatever rights the
    // user has.
    WriteFile(parent / "taken", "a file, not a folder");
    LogCapture log;
    EXPECT_FALSE(Preferences::Open(parent / "taken"));
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "taken"));
    // A failed Open leaves the store usable in its closed state: reads go on answering their
    // defaults.
    EXPECT_EQ(Preferences::GetInt("PointCount", 3), 3);
}

}  // namespace
