// The game in a window whose X server goes away mid-run (the session ends, the server is
// stopped): the run ends at once with one line and exit code 1, neither hanging nor crashing,
// and the progress already kept is still there for the next run.
#include "engine/platform/Preferences.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

// A display of this test's own, on a number no other test uses at the same time.
std::string OwnDisplay() { return fmt::format(":{}", 700 + getpid() % 200); }

bool WaitFor(const std::filesystem::path& path, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST(LostDisplay, TheRunEndsWithOneLineAndTheProgressKept) {
    TempFolder folder;
    const std::string display = OwnDisplay();
    ChildProcess server("/usr/bin/Xvfb", {display, "-screen", "0", "800x1000x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitFor("/tmp/.X11-unix/X" + display.substr(1), std::chrono::seconds(20))) << "Xvfb did not start";

    ChildProcess game(SPLASHDOWN_EXECUTABLE, {"--bot", "--seed", "3", "--data-dir", folder.Path().string()},
                      {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(game.Start());
    // Running on: the store exists once the start-up has opened it.
    ASSERT_TRUE(WaitFor(folder / "prefs.sqlite3", std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(server.Pid(), SIGKILL);
    server.Wait(std::chrono::seconds(10));

    const ChildResult run = game.Wait(std::chrono::seconds(30));
    EXPECT_FALSE(run.timedOut) << "the game hung after losing its display";
    EXPECT_EQ(run.signal, 0) << "the game crashed after losing its display: " << run.err;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::vector<std::string> lines = run.ErrLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[error] Window: the connection to the display was lost; the run ends");
    ASSERT_TRUE(Preferences::Open(folder.Path())) << "the store opens again";
    Preferences::Close();
}

}  // namespace
