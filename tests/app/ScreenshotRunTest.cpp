// `--screenshot` in a real window (Xvfb in tests): a path that cannot be written ends the run
// with exit code 1 and one line naming the path and the reason, and leaves no file behind.
#include "SplashdownProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ScreenshotRun, AnUnwritablePathFailsWithThePathAndTheReason) {
    TempFolder folder;
    const std::string path = (folder / "no-such-folder" / "shot.png").string();
    const SplashdownRun run = RunSplashdown(
        "--screenshot " + path + " --at 0.5 --seed 1 --data-dir " + folder.Path().string(), " 2>&1 >/dev/null",
        "env SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 1u) << "one line, the reason: " << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_NE(run.lines[0].find(path), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("No such file or directory"), std::string::npos) << run.lines[0];
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
