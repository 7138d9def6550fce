/*
 * Points the environment variables that choose the data and cache folders at a temporary root,
 * then checks which path wins, that the folder exists as soon as the call returns, and that its
 * mode is 0700. HOME, the XDG variables and the umask belong to the whole process, so these tests
 * cannot run side by side in one process. A folder that cannot be made shows up as an empty path
 * together with a logged error.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// A failed stat leaves the zeroed struct as it was, so a missing path gives 0 and matches no
// expected mode. The mask drops the file-type bits.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(DataFolder, CommandLineThenEnvironmentThenTheUsersDataFolder) {
    TempFolder root;
    // Under umask 022 a plain mkdir would give 0755, so finding 0700 below shows that group and
    // other access was withheld on purpose.
    const mode_t previous = umask(022);
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    setenv("SPLASHDOWN_DATA_DIR", (root / "from-env").c_str(), 1);

    EXPECT_EQ(DataFolder::Resolve((root / "from-option").string()), root / "from-option");
    EXPECT_EQ(DataFolder::Resolve(""), root / "from-env");
    unsetenv("SPLASHDOWN_DATA_DIR");
    const auto users = DataFolder::Resolve("");
    EXPECT_EQ(users.lexically_normal(), (root / "xdg/Splashdown/splashdown/").lexically_normal());
    umask(previous);

    for (const char* made : {"from-option", "from-env", "xdg/Splashdown/splashdown"}) {
        EXPECT_TRUE(std::filesystem::is_directory(root / made)) << made;
        EXPECT_EQ(Mode(root / made), 0700u) << made;
    }
}

TEST(DataFolder, AnEmptyXdgDataHomeCountsAsUnset) {
    TempFolder root;
    const char* previousHome = std::getenv("HOME");
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    const std::string home = previousHome != nullptr ? previousHome : "";
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", "", 1);
    unsetenv("SPLASHDOWN_DATA_DIR");

    const auto users = DataFolder::Resolve("");
    EXPECT_EQ(users.lexically_normal(), (root / "home/.local/share/Splashdown/splashdown/").lexically_normal());
    EXPECT_TRUE(std::filesystem::is_directory(root / "home/.local/share/Splashdown/splashdown"));

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);
}

TEST(DataFolder, TheCacheIsUnderXdgCacheHomeElseTheHomesCacheOwnerOnly) {
    TempFolder root;
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::string previousXdg = xdg ? xdg : "";
    setenv("XDG_CACHE_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::Cache(), root / "xdg/splashdown");
    // A relative path is passed over, so the lookup falls through to .cache under HOME.
    setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
    setenv("HOME", (root / "home").c_str(), 1);
    EXPECT_EQ(DataFolder::Cache(), root / "home/.cache/splashdown");
    EXPECT_EQ(Mode(root / "home/.cache/splashdown"), 0700u);
    setenv("HOME", home.c_str(), 1);
    if (xdg) {
        setenv("XDG_CACHE_HOME", previousXdg.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

TEST(DataFolder, NestedAndTrailingSlashFoldersAreMadeOwnerOnly) {
    TempFolder root;
    EXPECT_TRUE(DataFolder::Create(root / "a/b/c/"));
    EXPECT_EQ(Mode(root / "a/b/c"), 0700u);
    EXPECT_TRUE(DataFolder::Create(root / "a/b/c"));  // already there
}

TEST(DataFolder, AFileInTheWayGivesAnEmptyPathAndAnError) {
    TempFolder root;
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // Resolve runs.
    std::ofstream(root / "file") << "x";
    LogCapture log;
    EXPECT_TRUE(DataFolder::Resolve((root / "file").string()).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, (root / "file").string()));
}

}  // namespace
