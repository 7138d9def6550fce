// app/CommandLine.cpp — option parsing with CLI11.
#include "app/CommandLine.h"

#include "screens/ViewState.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

// A check that still refuses bad values but leaves the option's help as its value's name alone
// ("--races N", not "--races N:POSITIVE"); the help and the manual page say the range in words.
CLI::Validator Quietly(const CLI::Validator& check) { return check.description(""); }

// A popup of the view framework by its name.
const CLI::Validator PopupName(
    [](const std::string& name) {
        return PopupViewStateFromName(name) ? std::string() : "no popup is named " + name + " (Skins, Settings, Tasks ...)";
    },
    "", "POPUP");

}  // namespace

int ParseCommandLine(int argc, char** argv, CommandLine& options) {
    CLI::App app{"Splashdown: race down the water slide.", "splashdown"};
    app.set_version_flag("--version", "splashdown " SPLASHDOWN_VERSION, "Print the version and exit");
    app.add_flag("--headless", options.headless, "Run without a window (simulated clock)");
    app.add_option("--frames", options.frames, "Run this many frames, then quit")
        ->type_name("N")
        ->check(Quietly(CLI::Range(0, std::numeric_limits<int>::max())));
    auto* seed = app.add_option("--seed", options.seed, "Seed every random draw with N (replays a run exactly)")
                     ->type_name("N");
    app.add_option("--data-dir", options.dataDir, "Keep progress in DIR (default: $SPLASHDOWN_DATA_DIR, else the user's data folder)")
        ->type_name("DIR");
    app.add_option("--screenshot", options.screenshot,
                   "The bot races in the window; save the frame at --at seconds of the race to this PNG file, then quit")
        ->type_name("FILE");
    app.add_option("--at", options.screenshotAt,
                   "Seconds after the race start, or after the --screen popup opened, for --screenshot (default 3)")
        ->type_name("SECONDS")
        ->check(Quietly(CLI::NonNegativeNumber));
    app.add_option("--screen", options.screen,
                   "Open the popup of this name (Skins, Settings, Tasks ...) on the start menu; with --screenshot, "
                   "save it instead of a race")
        ->type_name("NAME")
        ->check(PopupName);
    app.add_flag("--bot", options.bot,
                 "Put the bot at the controls: it steers every race and works the start, results and tasks screens, race after race");
    app.add_option("--races", options.races,
                   "The bot plays N complete loops (start, race, results, collect), printing a line for each, then quits")
        ->type_name("N")
        ->check(Quietly(CLI::Range(1, std::numeric_limits<int>::max())));
    app.add_option("--render-scale", options.renderScale,
                   "Draw the world at this share of the window's size, from 0.5 to 1 (the interface stays sharp); 0 follows "
                   "the frame time, stepping down to 0.7 while frames run late (default; 1 with --screenshot)")
        ->type_name("SHARE")
        ->check(Quietly(CLI::Range(0.0, 1.0)));
    app.add_option("--hours-per-race", options.hoursPerRace,
                   "With --races: the game's clock starts at 10:00 today and moves H hours after each race, so a run "
                   "lives through days and weeks (tasks redraw, the iron tube comes back); without it the clock is the real one")
        ->type_name("H")
        ->check(Quietly(CLI::Range(0.0, 24.0 * 365)));
    app.add_flag("--json", options.json, "With --races: print each race as one JSON object on its own line");
    app.add_flag("--dev", options.dev,
                 "Developer tools: start on the tuning saved in the data folder; in a window, the frame overlay and "
                 "the debug popup (F1)");
    app.add_flag("-v,--verbose", options.verbose, "Print information lines of the log, not only warnings and errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!options.screenshot.empty() && options.headless) {
        std::fprintf(stderr, "--screenshot needs a window; drop --headless\n");
        return 2;
    }
    if (!options.screen.empty() && options.races > 0) {
        std::fprintf(stderr, "--screen keeps the start menu up; it does not go with --races\n");
        return 2;
    }
    if (options.json && options.races == 0) {
        std::fprintf(stderr, "--json goes with --races N\n");
        return 2;
    }
    if (options.hoursPerRace > 0 && options.races == 0) {
        std::fprintf(stderr, "--hours-per-race goes with --races N\n");
        return 2;
    }
    // The bot races for a screenshot; a popup's screenshot is of the popup as it opens.
    if (options.races > 0 || (!options.screenshot.empty() && options.screen.empty())) options.bot = true;
    if (options.renderScale < 0) options.renderScale = options.screenshot.empty() ? 0 : 1;
    if (options.renderScale > 0 && options.renderScale < 0.5) {
        std::fprintf(stderr, "--render-scale is 0 (follow the frame time) or from 0.5 to 1\n");
        return 2;
    }
#ifdef SPLASHDOWN_DEVELOPER_BUILD
    options.dev = true;  // a developer build has its tools on without asking
#endif
    if (seed->count() == 0) {
        options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return -1;
}
