// app/CommandLine.cpp — option parsing with CLI11. Every option with a value is declared with
// what it accepts (CheckedOptions), so the help states each range and a bad value ends the run
// with one readable line and exit code 2, the usual one for a usage error.
#include "app/CommandLine.h"

#include "app/CheckedOptions.h"
#include "screens/ViewState.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

// Turns the arguments into a filled CommandLine, or into an exit code that ends the program early.
// Options are first declared on a CLI11 app, those with a range or a word list through
// CheckedOptions. The parse then writes straight into `options`, and only afterwards are
// combinations of options checked and defaults that depend on other options filled in. Bad values
// and bad combinations both leave through Refuse with the same code. The fields' starting values
// matter, since several of them stand for an option that was not given.
constexpr int UsageError = 2;

// The line goes to stderr, so standard output stays free for the race reports.
int Refuse(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return UsageError;
}

// The popups of the view framework by their names.
std::vector<std::string> PopupNames() {
    std::vector<std::string> names;
    // The loop relies on Settings and StaticTutorial being the first and last popups, with no gaps
    // in the values between; a popup outside that span would be refused by --screen.
    for (int value = static_cast<int>(PopupViewState::Settings); value <= static_cast<int>(PopupViewState::StaticTutorial);
         ++value) {
        names.emplace_back(ToString(static_cast<PopupViewState>(value)));
    }
    return names;
}

}  // namespace

int ParseCommandLine(int argc, char** argv, CommandLine& options) {
    CLI::App app{"Splashdown: race down the water slide.", "splashdown"};
    CheckedOptions checked(app);
    constexpr int anyCount = std::numeric_limits<int>::max();
    app.set_version_flag("--version", "splashdown " SPLASHDOWN_VERSION, "Print the version and exit");
    app.add_flag("--headless", options.headless, "Run without a window (simulated clock)");
    // The range starts at 0, so -1, the field's mark for running until quit, cannot be typed.
    checked.Whole("--frames", options.frames, 0, anyCount, "N", "Run this many frames, then quit");
    // The option is kept because 0 is a valid seed: its count, not the value, tells later whether
    // one was given.
    auto* seed = checked.Whole("--seed", options.seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), "N",
                               "Seed every random draw with N, to replay a run exactly");
    app.add_option("--data-dir", options.dataDir, "Keep progress in DIR (default: $SPLASHDOWN_DATA_DIR, else the user's data folder)")
        ->type_name("DIR");
    app.add_option("--screenshot", options.screenshot,
                   "The bot races in the window; save the frame at --at seconds of the race to this PNG file, then quit")
        ->type_name("FILE");
    checked.Number("--at", options.screenshotAt, 0, std::numeric_limits<double>::infinity(), "SECONDS",
                   "Seconds after the race start, or after the --screen popup opened, for --screenshot, 3 when not given");
    checked.Word("--screen", options.screen, PopupNames(), "NAME",
                 "Open the popup of this name on the start menu; with --screenshot, save it instead of a race");
    app.add_flag("--bot", options.bot,
                 "Put the bot at the controls: it steers every race and works the start, results and tasks screens, race after race");
    checked.Whole("--races", options.races, 1, anyCount, "N",
                  "The bot plays N complete loops (start, race, results, collect), printing a line for each, then quits");
    checked.Number("--render-scale", options.renderScale, 0.5, 1, "SHARE",
                   "Draw the world at this share of the window's size (the interface stays sharp); 0 follows the frame "
                   "time, stepping down to 0.7 while frames run late (default; 1 with --screenshot)",
                   0.0);
    checked.Number("--hours-per-race", options.hoursPerRace, 0, 24.0 * 365, "H",
                   "With --races: the game's clock starts at 10:00 today and moves H hours after each race, so a run "
                   "lives through days and weeks (tasks redraw, the iron tube comes back); without it the clock is the real one");
    app.add_flag("--json", options.json, "With --races: print each race as one JSON object on its own line");
    app.add_flag("--dev", options.dev,
                 "Developer tools: start on the tuning saved in the data folder; in a window, the frame overlay and "
                 "the debug popup (F1)");
    app.add_flag("-v,--verbose", options.verbose, "Print information lines of the log, not only warnings and errors");
    // Help and version requests are ParseErrors too in CLI11, so they are caught first; the
    // general handler would turn them into usage errors with code 2 instead of a normal exit.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Refuse(checked.Explain(e));
    }
    if (!options.screenshot.empty() && options.headless) return Refuse("--screenshot needs a window; drop --headless");
    if (!options.screen.empty() && options.races > 0) {
        return Refuse("--screen keeps the start menu up; it does not go with --races");
    }
    if (options.json && options.races == 0) return Refuse("--json goes with --races N");
    if (options.hoursPerRace > 0 && options.races == 0) return Refuse("--hours-per-race goes with --races N");
    // The bot races for a screenshot; a popup's screenshot is of the popup as it opens.
    if (options.races > 0 || (!options.screenshot.empty() && options.screen.empty())) options.bot = true;
    // Only an absent --render-scale is still negative here. It becomes 1 for a screenshot, so the
    // picture does not depend on frame times, and 0 otherwise.
    if (options.renderScale < 0) options.renderScale = options.screenshot.empty() ? 0 : 1;
#ifdef SPLASHDOWN_DEVELOPER_BUILD
    options.dev = true;  // a developer build has its tools on without asking
#endif
    if (seed->count() == 0) {
        options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // main goes on only for a negative result; 0 would end the program as a success.
    return -1;
}
