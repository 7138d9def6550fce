// tests/app/SplashdownProcess.h — runs the splashdown executable as a player's shell would, with
// arguments free of shell metacharacters, and collects what it printed and its exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

struct SplashdownRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// `redirect` picks the stream read: " 2>&1 >/dev/null" for standard error alone, " 2>/dev/null"
// for standard output. `environment` goes before the command ("env -u DISPLAY").
inline SplashdownRun RunSplashdown(const std::string& arguments, const std::string& redirect,
                                   const std::string& environment = "") {
    SplashdownRun run;
    const std::string command = environment + " " + SPLASHDOWN_EXECUTABLE + " " + arguments + redirect;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        run.lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) run.lines.push_back(line);
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
