// bench/RaceFieldBench.cpp — the feel of a race against the opponent field: seeded whole races
// through the game's own flow with the bot at the controls, at a track level and after a number
// of finished races (0 is a new player's very first race). It reports the spread of the bot's
// places, its share of wins and the race times, and how each opponent type behaves: its mean
// finishing place, its live place over the race and over the race's second half, how long it
// leads the field, how long it stays near the player (also as a share of the time since it first
// came near), and how long it rides just ahead of the player in the player's lane (also as a share
// of its time just ahead, next to the share of that time it aimed for the player's lane). Each case
// runs with the improved opponents of the A/B test (AIImproved) off and on. SPLASHDOWN_RACES sets
// the races per case (50). Each case plays in a process of its own, as a fresh run of the game would.
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "publishing/Update1_easyDifficulty.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/Opponent.h"
#include "racers/OpponentController.h"
#include "support/BotRaces.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Path nodes between an opponent and the player that count as hanging around the player.
constexpr int NearNodes = 10;
// Up to this many nodes in front and this close across counts as blocking the player's lane.
constexpr int BlockNodes = 5;
constexpr float BlockLane = 0.25f;
constexpr double FrameSeconds = 1.0 / 60;
constexpr const char* TypeNames[] = {"rusher", "defensive", "disruptor"};

int RacesPerCase() {
    const char* value = std::getenv("SPLASHDOWN_RACES");
    return value ? std::max(1, std::atoi(value)) : 50;
}

// Sums over every opponent of one type and every race.
struct TypeFigures {
    int racers = 0;            // opponents of the type, summed over races
    double finishPlace = 0;    // place in the saved order at the player's finish
    double livePlace = 0;      // live place, summed over frames
    double latePlace = 0;      // the same once the player is past half the slide
    long lateFrames = 0;
    double leadSeconds = 0;    // first of the whole field
    double nearSeconds = 0;    // within NearNodes of the player
    double metSeconds = 0;     // since it first came within NearNodes of the player
    double blockSeconds = 0;   // just ahead in the player's lane
    double justAheadSeconds = 0;  // just ahead, in any lane
    double aimSeconds = 0;     // just ahead and aiming for the player's lane
    long frames = 0;
};

struct Figures {
    std::array<int, 9> places{};  // the bot's places, 1 ... 8
    int races = 0;
    int finished = 0;
    double seconds = 0, fastest = 1e9, slowest = 0;
    int difficultyLevel = 0;
    std::array<TypeFigures, 3> types{};
    std::array<bool, 64> hasMet{};  // per opponent in spawn order, this race
};

size_t TypeIndex(const Opponent& o) { return static_cast<size_t>(o.OpponentType()); }

// With SPLASHDOWN_TRACE set, twice a second of the first race: the player's node and lane, and
// each opponent's type (R, D, X), nodes ahead of the player and lane.
void Trace(const Movement& p, const OpponentController& field) {
    static int frame = 0;
    if (++frame % 30 != 0) return;
    std::string line = fmt::format("t={:5.1f} P={:4} h={:+.2f} |", frame / 60.0, p.CurrentNodeIndex(), p.Horizontal());
    for (const Ref<Opponent>& o : field.Opponents()) {
        if (!o || !o->Movement()) continue;
        line += fmt::format(" {}{:+4} h{:+.2f}", "RDX"[TypeIndex(*o)], o->Movement()->CurrentNodeIndex() - p.CurrentNodeIndex(), o->Movement()->Horizontal());
    }
    fmt::print(stderr, "{}\n", line);
}

// One frame of one opponent; `hasMet` says whether it has come near the player in this race.
void SampleOpponent(TypeFigures& t, const Opponent& o, const Movement& p, int place, bool isLate, bool& hasMet) {
    const Movement& m = *o.Movement();
    const int ahead = m.CurrentNodeIndex() - p.CurrentNodeIndex();
    const bool isNear = std::abs(ahead) <= NearNodes;
    const bool isJustAhead = ahead > 0 && ahead <= BlockNodes;
    hasMet = hasMet || isNear;
    t.livePlace += place;
    t.latePlace += isLate ? place : 0;
    t.lateFrames += isLate;
    t.leadSeconds += place == 1 ? FrameSeconds : 0;
    t.nearSeconds += isNear ? FrameSeconds : 0;
    t.metSeconds += hasMet ? FrameSeconds : 0;
    t.justAheadSeconds += isJustAhead ? FrameSeconds : 0;
    t.aimSeconds += isJustAhead && std::abs(o.TargetHorizontal() - p.Horizontal()) < BlockLane ? FrameSeconds : 0;
    t.blockSeconds += isJustAhead && std::abs(m.Horizontal() - p.Horizontal()) < BlockLane ? FrameSeconds : 0;
    ++t.frames;
}

void SampleFrame(Figures& f) {
    const PlayerController* player = PlayerController::Instance();
    const OpponentController* field = OpponentController::Instance();
    const CharacterController* roster = CharacterController::Instance();
    const Track* track = TrackController::Instance() ? TrackController::Instance()->Track() : nullptr;
    if (!player || !player->Movement() || !field || !roster || !track || !track->Slide()) return;
    const Movement& p = *player->Movement();
    const bool isLate = 2 * static_cast<size_t>(std::max(p.CurrentNodeIndex(), 0)) > track->Slide()->Nodes()->size();
    if (f.races == 1 && std::getenv("SPLASHDOWN_TRACE")) Trace(p, *field);
    for (size_t k = 0; k < std::min(field->Opponents().size(), f.hasMet.size()); ++k) {
        const Ref<Opponent>& o = field->Opponents()[k];
        if (!o || !o->Movement()) continue;
        bool hasMet = f.hasMet[k];
        SampleOpponent(f.types[TypeIndex(*o)], *o, p, roster->GetOpponentRacePosition(*o->Movement()), isLate, hasMet);
        f.hasMet[k] = hasMet;
    }
}

// Each opponent's place in the finishing order saved at the player's finish.
void CountFinish(Figures& f, const BotRaces::Outcome& outcome) {
    const auto& racers = CharacterController::Instance()->Racers();
    for (const Ref<Opponent>& o : OpponentController::Instance()->Opponents()) {
        if (!o) continue;
        TypeFigures& t = f.types[TypeIndex(*o)];
        ++t.racers;
        for (size_t place = 0; place < outcome.order.size(); ++place) {
            const int r = outcome.order[place];
            if (r >= 0 && racers[static_cast<size_t>(r)].movement.Get() == o->Movement()) t.finishPlace += static_cast<double>(place + 1);
        }
    }
}

void Report(benchmark::State& state, const Figures& f) {
    const double n = std::max(f.finished, 1);
    state.counters["races"] = f.races;
    state.counters["finished"] = f.finished;
    state.counters["difficulty"] = f.difficultyLevel;
    state.counters["first_share"] = f.places[1] / n;
    double placeSum = 0;
    std::string spread;
    for (size_t p = 1; p < f.places.size(); ++p) {
        placeSum += static_cast<double>(p) * f.places[p];
        spread += fmt::format(" {}:{}", p, f.places[p]);
    }
    state.counters["mean_place"] = placeSum / n;
    state.counters["seconds_mean"] = f.seconds / n;
    state.counters["seconds_min"] = f.fastest;
    state.counters["seconds_max"] = f.slowest;
    std::string table = fmt::format("{:<10} {:>6} {:>7} {:>7} {:>7} {:>7} {:>7} {:>7} {:>7} {:>7} {:>7}\n", "type", "racers", "finish", "live", "late", "lead_s", "near_s", "near_%", "block_s", "block_%", "aim_%");
    for (size_t k = 0; k < f.types.size(); ++k) {
        const TypeFigures& t = f.types[k];
        const double racers = std::max(t.racers, 1);
        const double frames = std::max<double>(static_cast<double>(t.frames), 1);
        const std::string name = TypeNames[k];
        state.counters[name + "_finish_place"] = t.finishPlace / racers;
        state.counters[name + "_live_place"] = t.livePlace / frames;
        state.counters[name + "_late_place"] = t.latePlace / std::max<double>(static_cast<double>(t.lateFrames), 1);
        state.counters[name + "_lead_s"] = t.leadSeconds / racers;
        state.counters[name + "_near_s"] = t.nearSeconds / racers;
        state.counters[name + "_near_share_after_meeting"] = t.nearSeconds / std::max(t.metSeconds, FrameSeconds);
        state.counters[name + "_block_s"] = t.blockSeconds / racers;
        state.counters[name + "_block_share_just_ahead"] = t.blockSeconds / std::max(t.justAheadSeconds, FrameSeconds);
        state.counters[name + "_aim_share_just_ahead"] = t.aimSeconds / std::max(t.justAheadSeconds, FrameSeconds);
        table += fmt::format("{:<10} {:>6} {:>7.2f} {:>7.2f} {:>7.2f} {:>7.2f} {:>7.2f} {:>7.0f} {:>7.2f} {:>7.0f} {:>7.0f}\n", name, t.racers, t.finishPlace / racers,
                             t.livePlace / frames, t.latePlace / std::max<double>(static_cast<double>(t.lateFrames), 1), t.leadSeconds / racers, t.nearSeconds / racers,
                             100 * t.nearSeconds / std::max(t.metSeconds, FrameSeconds), t.blockSeconds / racers,
                             100 * t.blockSeconds / std::max(t.justAheadSeconds, FrameSeconds),
                             100 * t.aimSeconds / std::max(t.justAheadSeconds, FrameSeconds));
    }
    state.SetLabel("places" + spread);
    fmt::print(stderr, "level {} after {} races, AIImproved {} (difficulty {}): {} races, first {:.0f} %, places{}, {:.1f} s ({:.1f} ... {:.1f})\n{}",
               state.range(0), state.range(1), state.range(2), f.difficultyLevel, f.finished, 100 * f.places[1] / n, spread, f.seconds / n, f.fastest,
               f.slowest, table);
}

// The races of one case, from a fresh store; false when the game's content cannot be read.
bool PlayCase(Figures& figures, int level, int raceAmount, bool isAIImproved) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Log::SetConsoleThreshold(LogLevel::Error);
    TempFolder folder;
    if (!Preferences::Open(folder.Path()) || !BotRaces::Install()) {
        Engine::Shutdown();
        return false;
    }
    // As the A/B test leaves it: the test's component, kept across the races' scene loads.
    GameObject::Create("ABTest")->AddComponent<Update1_easyDifficulty>()->AIImproved = isAIImproved;
    for (int i = 0; i < RacesPerCase(); ++i) {
        ++figures.races;
        figures.hasMet = {};
        const BotRaces::Outcome outcome = BotRaces::Race(static_cast<uint64_t>(1000 + i), level, raceAmount, false, [&] { SampleFrame(figures); });
        if (!outcome.isFinished) continue;
        ++figures.finished;
        ++figures.places[static_cast<size_t>(std::clamp(outcome.placeAtFinish, 0, 8))];
        figures.seconds += outcome.seconds;
        figures.fastest = std::min<double>(figures.fastest, outcome.seconds);
        figures.slowest = std::max<double>(figures.slowest, outcome.seconds);
        figures.difficultyLevel = OpponentController::Instance()->OpponentDifficultyLevel();
        CountFinish(figures, outcome);
    }
    BotRaces::Uninstall();
    Preferences::Close();
    Engine::Shutdown();
    return true;
}

// Plays a case in a child process and reads its figures back through a pipe. The game keeps
// once-per-process state in statics (the game controller's set-up, the races of this run), so a
// case played after another in the same process would go on where that one stopped.
bool PlayCaseApart(Figures& figures, int level, int raceAmount, bool isAIImproved) {
    static_assert(std::is_trivially_copyable_v<Figures>);
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const bool isPlayed = PlayCase(figures, level, raceAmount, isAIImproved);
        const bool isSent = isPlayed && write(channel[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        _exit(isSent ? 0 : 1);
    }
    close(channel[1]);
    auto* bytes = reinterpret_cast<char*>(&figures);
    size_t got = 0;
    while (child > 0 && got < sizeof figures) {
        const ssize_t n = read(channel[0], bytes + got, sizeof figures - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(channel[0]);
    int status = 1;
    if (child > 0) waitpid(child, &status, 0);
    return got == sizeof figures && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Arguments: the track level, the races finished before, and whether the opponents are the
// improved ones (1) or not (0).
void BM_RaceField(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        if (!PlayCaseApart(figures, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0)) {
            state.SkipWithError("the game's content cannot be read, or the case's process failed");
            return;
        }
    }
    Report(state, figures);
}
BENCHMARK(BM_RaceField)
    ->ArgNames({"level", "races_before", "ai_improved"})
    ->ArgsProduct({{1}, {0, 1, 2, 10}, {0, 1}})
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 8}, {10}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
