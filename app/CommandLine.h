// app/CommandLine.h — the options of the splashdown executable.
#pragma once

#include <cstdint>
#include <string>

struct CommandLine {
    bool headless = false;
    int frames = -1;  // -1: until quit
    uint64_t seed = 0;
    bool verbose = false;
    bool bot = false;  // the bot plays: it steers every race and works the start and results screens
    int races = 0;     // > 0: the bot plays this many complete loops, one report line each, then quits
    bool json = false; // the report lines as JSON objects
    bool dev = false;  // the developer tools: the saved tuning, and in a window the overlay and popup
    double hoursPerRace = 0;  // > 0: with races, the game's clock is simulated and moves this much after each race
    std::string dataDir;  // empty: the environment or the user's data folder
    std::string screenshot;  // the bot races; save the frame at screenshotAt to this PNG, then quit
    double screenshotAt = 3;  // game seconds after the race start, or after the --screen popup opened
    double renderScale = -1;  // share of the window the world is drawn at; 0: follow the frame time; -1: not given
    std::string screen;  // a popup's name (Skins, Settings, Tasks ...): opened on the start menu
};

// Fills `options`. Returns -1 to go on, or the exit code when the program should end now
// (after --help, or a bad option with its message printed).
int ParseCommandLine(int argc, char** argv, CommandLine& options);
