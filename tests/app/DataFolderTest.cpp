// The executable on its data folder: two copies cannot both run on one folder, and a folder or a
// store that cannot keep progress stops start-up with one line before anything is played.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

ChildResult Start(const fs::path& data, std::vector<std::string> more = {"--frames", "2"}) {
    std::vector<std::string> arguments{"--headless", "--data-dir", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return ChildProcess::Run(SPLASHDOWN_EXECUTABLE, arguments, {}, std::chrono::seconds(120));
}

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysSoAndStopsWhileTheFirstPlaysOn) {
    TempFolder data;
    ChildProcess first(SPLASHDOWN_EXECUTABLE, {"--headless", "--races", "200", "--data-dir", data.Path().string()});
    ASSERT_TRUE(first.Start());
    // The store is opened only once the lock is held.
    for (int i = 0; i < 500 && !fs::exists(data / "prefs.sqlite3"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const ChildResult second = Start(data.Path(), {"--races", "1"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.out.empty()) << "no race was played";
    ASSERT_EQ(second.ErrLines().size(), 1u) << second.err;
    EXPECT_NE(second.err.find("another copy of the game is using the data folder " + data.Path().string()),
              std::string::npos)
        << second.err;

    // A copy that dies lets go of the folder with it.
    kill(first.Pid(), SIGKILL);
    const ChildResult firstEnd = first.Wait(std::chrono::seconds(30));
    EXPECT_EQ(firstEnd.signal, SIGKILL);
    const ChildResult after = Start(data.Path(), {"--races", "1"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.OutLines().size(), 1u);
}

TEST(DataFolder, AStoreThatCannotKeepProgressStopsStartUpWithOneLine) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        const char* line;
    } cases[] = {
        {"a directory in place of the store", [](const fs::path& d) { fs::create_directories(d / "prefs.sqlite3"); },
         "prefs.sqlite3: Is a directory"},
        {"a file in place of the folder", [](const fs::path& d) { std::ofstream(d.string() + "-file") << "x"; },
         "DataFolder: cannot create"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        fs::path data = folder / "data";
        c.arrange(data);
        if (std::string(c.name) == "a file in place of the folder") data = data.string() + "-file";
        const ChildResult run = Start(data);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        ASSERT_EQ(run.ErrLines().size(), 1u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    }
}

}  // namespace
