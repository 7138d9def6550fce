// `--screenshot` in a real window: a frame that cannot be saved (a folder in the way, a full
// disk) fails the run with one line saying why, instead of ending as if it had been saved.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(Screenshot, AFrameThatCannotBeSavedFailsTheRunWithOneLine) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
    TempFolder folder;
    std::filesystem::create_directory(folder / "shot.png");
    for (const std::string& path : {(folder / "shot.png").string(), std::string("/dev/full")}) {
        const ChildResult run = ChildProcess::Run(
            SPLASHDOWN_EXECUTABLE, {"--screenshot", path, "--at", "0", "--data-dir", (folder / "data").string()},
            {{"SDL_AUDIODRIVER", "dummy"}}, std::chrono::seconds(120));
        EXPECT_EQ(run.exitCode, 1) << path << ": " << run.err;
        std::vector<std::string> errors;
        for (const std::string& line : run.ErrLines()) {
            if (line.rfind("[error] ", 0) == 0) errors.push_back(line);
        }
        ASSERT_EQ(errors.size(), 1u) << run.err;
        EXPECT_NE(errors[0].find("Screenshot: cannot write " + path + ": "), std::string::npos) << errors[0];
    }
    // The failed write leaves what was at the path alone unless it was an ordinary file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "shot.png"));
}

}  // namespace
