// What the splashdown executable says to a mistyped command line: one readable line naming the
// option and what it takes, exit code 2 and no race; --help states the range of every option
// that takes a number; without a display the windowed game says so and stops.
#include "SplashdownProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the real executable with chosen arguments and checks its exit code and the lines it prints.
// The tests cover refused options, the help text and a start with no display. The redirection
// order matters: standard error is first pointed at the captured output, and only then is standard
// output discarded, so the captured lines hold error text alone. Swapped, both would be discarded.
constexpr const char* ToStderr = " 2>&1 >/dev/null";

TEST(CommandLine, AMistakeGetsOneLineAndTheUsageExitCode) {
    struct Case {
        const char* arguments;
        const char* line;
        int exitCode;
    };
    // The rows go past plain typos: 99999999999 does not fit 32 bits, and nan can parse as a
    // number yet lies in no range. The negative --hours-per-race row also gives --races, because
    // without it the option is refused with a different message.
    const Case cases[] = {
        {"--races abc", "--races needs a whole number of at least 1", 2},
        {"--races 0", "--races needs a whole number of at least 1", 2},
        {"--races 2.5", "--races needs a whole number of at least 1", 2},
        {"--races", "--races needs a whole number of at least 1", 2},
        {"--races 99999999999", "--races needs a whole number of at least 1", 2},
        {"--at -1", "--at needs a number of at least 0", 2},
        {"--at soon", "--at needs a number of at least 0", 2},
        {"--at nan", "--at needs a number of at least 0", 2},
        {"--frames -3", "--frames needs a whole number of at least 0", 2},
        {"--seed -1", "--seed needs a whole number of at least 0", 2},
        {"--seed 0x10", "--seed needs a whole number of at least 0", 2},
        {"--render-scale 2", "--render-scale needs 0, or a number from 0.5 to 1", 2},
        {"--render-scale 0.3", "--render-scale needs 0, or a number from 0.5 to 1", 2},
        {"--bogus", "The following argument was not expected: --bogus", 2},
        {"--json", "--json goes with --races N", 2},
        {"--hours-per-race 8", "--hours-per-race goes with --races N", 2},
        {"--races 1 --hours-per-race -1", "--hours-per-race needs a number from 0 to 8760", 2},
        {"--screenshot shot.png", "--screenshot needs a window; drop --headless", 2},
        {"--screen Shop", "--screen needs one of Settings, Skins, Tasks, RateUs, Pause, Debug, DoublePoints, "
                          "SkinUnlock, IronTube, Exit, StaticTutorial", 2},
        {"--screen Skins --races 1", "--screen keeps the start menu up; it does not go with --races", 2},
    };
    for (const Case& c : cases) {
        // Headless for all rows, so none needs a display; the --screenshot row depends on it for
        // its refusal.
        const SplashdownRun run = RunSplashdown(std::string("--headless ") + c.arguments, ToStderr);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        // Stops here on a wrong count, because the next check reads the first line.
        ASSERT_EQ(run.lines.size(), 1u) << c.arguments;
        EXPECT_EQ(run.lines[0], c.line) << c.arguments;
    }
}

TEST(CommandLine, TheHelpStatesEveryRange) {
    const SplashdownRun run = RunSplashdown("--help", " 2>&1");
    EXPECT_EQ(run.exitCode, 0);
    const auto lineOf = [&](const std::string& option) {
        for (const std::string& line : run.lines) {
            // Two spaces before the name and one after pick out the option's own entry; text such
            // as "goes with --races N" has a single space before the name and does not match.
            if (line.find("  " + option + " ") != std::string::npos) return line;
        }
        // An option that is not listed yields an empty line, in which the searches below find
        // nothing, so the test fails.
        return std::string();
    };
    EXPECT_NE(lineOf("--races").find("(a whole number of at least 1)"), std::string::npos) << lineOf("--races");
    EXPECT_NE(lineOf("--frames").find("(a whole number of at least 0)"), std::string::npos) << lineOf("--frames");
    EXPECT_NE(lineOf("--seed").find("(a whole number of at least 0)"), std::string::npos) << lineOf("--seed");
    EXPECT_NE(lineOf("--at").find("(a number of at least 0)"), std::string::npos) << lineOf("--at");
    EXPECT_NE(lineOf("--render-scale").find("(0, or a number from 0.5 to 1)"), std::string::npos) << lineOf("--render-scale");
    EXPECT_NE(lineOf("--screen").find("(one of Settings, Skins, Tasks,"), std::string::npos) << lineOf("--screen");
}

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSoAndStops) {
    TempFolder folder;
    // The env prefix unsets the display variables, so a desktop machine gives the same result as
    // one without a screen.
    const SplashdownRun run = RunSplashdown("--frames 600 --data-dir " + folder.Path().string(), ToStderr,
                                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(run.exitCode, 0);
    ASSERT_FALSE(run.lines.empty());
    // Looks at the last line alone, so other output may come before it.
    EXPECT_NE(run.lines.back().find("no display: use --headless, or set DISPLAY"), std::string::npos) << run.lines.back();
}

}  // namespace
