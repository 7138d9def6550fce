// bench/ProcessBench.cpp — the game as a whole process, as a player or a script starts it.
//   HeadlessRaces: `--headless --races 20` from a fresh store, its processor time per race and peak
//     memory, beside a bare Box2D world of the same bodies (eight racer circles, ramp triggers)
//     stepped as many 1/60 s steps as the races ran.
//   WindowStartUp (needs a display): the window with the bot and a sound device (SDL's dummy one),
//     from the process's start to the first frame and to the first frame of the start screen, and
//     its peak memory up to its first race's start; the first start (no sounds kept yet), one
//     that finds them in the cache, and a returning player's start (a race finished before), whose
//     session opens with the services' session-start card left to close on its own countdown.
// Each run gets its own data and cache folders. SPLASHDOWN_GAME names another build's executable
// to measure it the same way (a before-and-after of a change).
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct ProcessRun {
    double cpuSeconds = 0;  // user and system, all threads
    double peakMiB = 0;
    bool isExitedWell = false;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs the game with these arguments and the given cache folder; `onLine` sees each line of its
// standard output (`outLines`) or standard error as it comes, with the seconds since the start,
// and returns false to end the game there.
ProcessRun RunGame(const std::vector<std::string>& arguments, const std::string& cacheFolder, bool readErrors,
                   const std::function<bool(const std::string&, double)>& onLine) {
    int channel[2];
    ProcessRun run;
    if (pipe(channel) != 0) return run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], readErrors ? STDERR_FILENO : STDOUT_FILENO);
        close(channel[0]);
        setenv("XDG_CACHE_HOME", cacheFolder.c_str(), 1);
        // A sound device that plays nothing: the game then makes (or reads) its sounds and holds
        // them, as it does on a player's machine, even where the machine has no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* game = std::getenv("SPLASHDOWN_GAME") ? std::getenv("SPLASHDOWN_GAME") : SPLASHDOWN_EXECUTABLE;
        std::vector<char*> argv{const_cast<char*>(game)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(game, argv.data());
        _exit(127);
    }
    close(channel[1]);
    std::string line;
    bool isGoing = true;
    char buffer[4096];
    for (ssize_t n; isGoing && (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n && isGoing; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            isGoing = onLine(line, std::chrono::duration<double>(Clock::now() - start).count());
            line.clear();
        }
    }
    if (!isGoing) kill(child, SIGTERM);
    close(channel[0]);
    int status = 0;
    rusage use{};
    // A game that has not gone a few seconds after the request is stopped outright: now and then
    // the first request to end is not seen (SDL turns it into a quit event), and the run would
    // otherwise wait on it for ever.
    pid_t gone = 0;
    for (int tries = 0; !isGoing && tries < 50 && (gone = wait4(child, &status, WNOHANG, &use)) == 0; ++tries) usleep(100000);
    if (gone == 0) {
        if (!isGoing) kill(child, SIGKILL);
        wait4(child, &status, 0, &use);
    }
    run.cpuSeconds = Seconds(use.ru_utime) + Seconds(use.ru_stime);
    run.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;
    run.isExitedWell = !isGoing || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return run;
}

// Eight unit-mass circles of a racer's size driven down the plane at racing speed, weaving so
// that they meet, past a few dozen ramp triggers, for `steps` steps of 1/60 s.
double BareBox2DSeconds(long steps) {
    b2World world(b2Vec2(0, -9.81f));
    std::vector<b2Body*> bodies;
    for (int k = 0; k < 8; ++k) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0, -100.0f - 12.0f * static_cast<float>(k));
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f / (b2_pi * 0.25f);
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    for (int r = 0; r < 40; ++r) {
        b2BodyDef def;
        def.position.Set(0, -200.0f - 120.0f * static_cast<float>(r));
        b2PolygonShape box;
        box.SetAsBox(2.5f, 1);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    const Clock::time_point start = Clock::now();
    for (long s = 0; s < steps; ++s) {
        for (int k = 0; k < 8; ++k) {
            const float weave = 0.6f * std::sin(0.02f * static_cast<float>(s % 2500) + 1.7f * static_cast<float>(k));
            bodies[static_cast<size_t>(k)]->SetLinearVelocity(b2Vec2(-20 * weave, -60.0f - static_cast<float>(k)));
        }
        world.Step(1.0f / 60, 8, 3);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_HeadlessRaces(benchmark::State& state) {
    constexpr int Races = 20;
    double cpu = 0, box2d = 0, peak = 0;
    int finished = 0;
    for (auto _ : state) {
        TempFolder data, cache;
        double raceSeconds = 0;
        finished = 0;
        const ProcessRun run = RunGame({"--headless", "--races", std::to_string(Races), "--json", "--seed", "7", "--data-dir", data.Path().string()},
                                       cache.Path().string(), false, [&](const std::string& line, double) {
                                           const nlohmann::json race = nlohmann::json::parse(line, nullptr, false);
                                           if (race.is_object() && race.contains("seconds")) {
                                               raceSeconds += race["seconds"].get<double>();
                                               ++finished;
                                           }
                                           return true;
                                       });
        if (!run.isExitedWell || finished != Races) {
            state.SkipWithError("the headless races did not all finish");
            return;
        }
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
        // Every racer runs its steps from the start to a little past the player's finish.
        box2d += BareBox2DSeconds(std::lround(raceSeconds * 60 * 1.1));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_race"] = cpu / n / Races * 1000;
    state.counters["box2d_ms_per_race"] = box2d / n / Races * 1000;
    state.counters["ratio"] = cpu / box2d;
    state.counters["peak_rss_mib"] = peak;
}
BENCHMARK(BM_HeadlessRaces)->Iterations(3)->Unit(benchmark::kSecond);

enum StartKind { FirstStart, SoundsKept, ReturningPlayer };

// Runs the game once before the measured start: to its first race's start (it keeps the
// sounds) or, for a returning player, on until it is back on the start screen after that race.
void RunBefore(StartKind kind, const std::vector<std::string>& arguments, const std::string& cacheFolder) {
    int startScreens = 0;
    RunGame(arguments, cacheFolder, true, [&](const std::string& line, double) {
        if (kind == SoundsKept) return line.find("Set game state: Race") == std::string::npos;
        if (line.find("Set game state: Start") != std::string::npos) ++startScreens;
        return startScreens < 2;
    });
}

// Argument: a StartKind.
void BM_WindowStartUp(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (xvfb-run -a)");
        return;
    }
    const auto kind = static_cast<StartKind>(state.range(0));
    double firstFrame = 0, card = 0, startScreen = 0, peak = 0;
    for (auto _ : state) {
        TempFolder data, cache;
        const std::vector<std::string> arguments{"--bot", "--verbose", "--seed", "7", "--data-dir", data.Path().string()};
        if (kind != FirstStart) RunBefore(kind, arguments, cache.Path().string());
        double frame = -1, shown = -1, start = -1;
        const ProcessRun run = RunGame(arguments, cache.Path().string(), true, [&](const std::string& line, double at) {
            if (frame < 0 && line.find("splashdown: first frame") != std::string::npos) frame = at;
            if (shown < 0 && line.find("Ending::WaitForSessionStart") != std::string::npos) shown = at;
            if (start < 0 && line.find("Set game state: Start") != std::string::npos) start = at;
            return line.find("Set game state: Race") == std::string::npos;  // on through the first race's start
        });
        if (start < 0 || !run.isExitedWell) {
            state.SkipWithError("the game did not reach its start screen");
            return;
        }
        firstFrame += frame;
        card += shown;
        startScreen += start;
        peak = std::max(peak, run.peakMiB);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_s"] = firstFrame / n;  // negative: a build that does not log its first frame
    state.counters["card_s"] = card / n;  // negative: no session-start card showed
    state.counters["start_screen_s"] = startScreen / n;
    state.counters["peak_rss_mib"] = peak;
}
BENCHMARK(BM_WindowStartUp)
    ->ArgName("start")
    ->Arg(FirstStart)
    ->Arg(SoundsKept)
    ->Arg(ReturningPlayer)
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
