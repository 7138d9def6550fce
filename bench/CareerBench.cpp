// bench/CareerBench.cpp — whole careers of the game as the bot plays them: seeded runs of 200 races
// from a fresh store, headless through the game's own flow from the start-up scene, the game's
// clock moving 8 hours after each race (as `--hours-per-race 8` does) and the connectivity check
// answered by a server on 127.0.0.1, so that the rewarded card works as on a connected phone and
// the figures do not hang on this machine's network. The bot buys upgrades whenever it can afford
// one, or (the second case) never, to show what upgrades are worth.
//
// Per band of track levels (1-3, 4-8, 9-16, 17+): win and podium shares, race lengths, the point
// balance and the upgrade levels at the band's end, races per upgrade bought, trophies earned
// and spent, and the share of races with a booster taken, a ramp jump and a back bump; then the
// race lengths per track and the race at which each skin was first owned.
// SPLASHDOWN_RACES sets the races of a career (200), SPLASHDOWN_CAREERS the careers per case (2).
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "publishing/NetworkCheck.h"
#include "racers/Bot.h"
#include "racers/PhysicsCharacter.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "scenes/wiring/RaceRecorder.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double HoursPerRace = 8;
// Seconds of game time a race may take before the career counts as stalled.
constexpr int StallFrames = 60 * 600;

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::max(1, std::atoi(value)) : fallback;
}

// One race of a career: its record and what happened in it.
struct Race {
    RaceRecord record;
    bool hasBoost = false, hasRamp = false, hasBump = false;
};

// Watches one career: the recorder's loops, the player's stunts, the bot's settings and the clock.
class Career {
public:
    Career(bool isBuyingUpgrades, LocalHttpServer& server) : isBuyingUpgrades(isBuyingUpgrades) {
        points = PhysicsCharacter::PointRaised().Add([this](PointType type) {
            current.hasBoost = current.hasBoost || type == PointType::SpeedBooster;
            current.hasRamp = current.hasRamp || type == PointType::WaterRamp;
            current.hasBump = current.hasBump || type == PointType::BackBump;
        });
        recorder.OnRecord = [this](const RaceRecord& record) {
            current.record = record;
            races.push_back(current);
            current = Race();
            Clock::Advance(TimeSpan::FromHours(HoursPerRace));
        };
        Engine::AddSystem(LoopPhase::FrameStart, [&server] {
            server.Service();
            WebRequest::PollAll();
        });
        Engine::AddSystem(LoopPhase::BeforeRender, [this] { Watch(); });
    }
    ~Career() { PhysicsCharacter::PointRaised().Remove(points); }

    std::vector<Race> races;

private:
    void Watch() {
        for (Bot* bot : Object::FindObjectsByType<Bot>(false)) bot->settings.isBuyingUpgrades = isBuyingUpgrades;
        // Bumps from either side count, as the game controller counts them for the race.
        if (const GameController* game = GameController::Instance();
            game && game->GameState() == GameState::Race &&
            game->PlayerBumpedByOpponents() + game->OpponentsBumpedByPlayer() > 0) {
            current.hasBump = true;
        }
        recorder.Update();
    }

    bool isBuyingUpgrades;
    RaceRecorder recorder;
    Race current;
    EventSubscription points;
};

// Plays one seeded career of `raceCount` races on a fresh store; its races, fewer when it stalled.
std::vector<Race> PlayCareer(uint64_t seed, int raceCount, bool isBuyingUpgrades) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Log::SetConsoleThreshold(LogLevel::Error);
    TempFolder folder;
    LocalHttpServer server;
    std::vector<Race> races;
    UiSystem::Install();
    if (Preferences::Open(folder.Path()) && server.IsListening() && GameContent::Load() && RegisterTrackScenes()) {
        WireGameFlow();
        GameSceneOptions options;
        options.isBotDriving = true;
        RegisterGameScenes(options);
        NetworkCheck::SetNetworkCheckUrl(server.Url("/hello"));
        Random::InitState(seed);
        Clock::SetNow(DateTime(2026, 1, 5, 10, 0, 0, DateTimeKind::Local));
        {
            Career career(isBuyingUpgrades, server);
            SceneManager::LoadScene(0);
            size_t seen = 0;
            int framesSinceRecord = 0;
            while (static_cast<int>(career.races.size()) < raceCount && framesSinceRecord < StallFrames) {
                Engine::Frame();
                framesSinceRecord = career.races.size() == seen ? framesSinceRecord + 1 : 0;
                seen = career.races.size();
            }
            races = std::move(career.races);
        }
        GameFlow::UnbindAll();
        SceneManager::ClearRegistry();
    }
    Clock::UseSystemTime();
    Engine::Shutdown();
    Preferences::Close();
    return races;
}

struct Band {
    const char* name;
    int from, to;  // track levels, both included
};
constexpr std::array<Band, 4> Bands{{{"1-3", 1, 3}, {"4-8", 4, 8}, {"9-16", 9, 16}, {"17+", 17, 1000}}};

// Sums over the races of one band, across careers.
struct BandFigures {
    int races = 0, wins = 0, podiums = 0, boosts = 0, ramps = 0, bumps = 0;
    double seconds = 0, fastest = 1e9, slowest = 0;
    int upgradesBought = 0, trophiesEarned = 0, trophiesSpent = 0, pointsSpent = 0;
    int lowestBalance = 1 << 30;
    double endBalance = 0, endLevels[3] = {0, 0, 0};
    int careersEnded = 0;  // careers whose last race in the band was seen
};

int LevelSum(const RaceRecord& r) { return r.upgrades[0] + r.upgrades[1] + r.upgrades[2]; }

void AddCareer(std::array<BandFigures, Bands.size()>& bands, const std::vector<Race>& races) {
    for (size_t b = 0; b < Bands.size(); ++b) {
        BandFigures& f = bands[b];
        const Race* last = nullptr;
        for (size_t i = 0; i < races.size(); ++i) {
            const RaceRecord& r = races[i].record;
            if (r.level < Bands[b].from || r.level > Bands[b].to) continue;
            const RaceRecord* before = i > 0 ? &races[i - 1].record : nullptr;
            ++f.races;
            f.wins += r.place == 1;
            f.podiums += r.place <= 3;
            f.boosts += races[i].hasBoost;
            f.ramps += races[i].hasRamp;
            f.bumps += races[i].hasBump;
            f.seconds += r.seconds;
            f.fastest = std::min(f.fastest, r.seconds);
            f.slowest = std::max(f.slowest, r.seconds);
            f.upgradesBought += LevelSum(r) - (before ? LevelSum(*before) : 3);
            f.trophiesSpent += r.trophiesSpent;
            f.pointsSpent += r.pointsSpent;
            f.trophiesEarned += r.totalTrophies - (before ? before->totalTrophies : 0) + r.trophiesSpent;
            f.lowestBalance = std::min(f.lowestBalance, r.totalPoints);
            last = &races[i];
        }
        if (!last) continue;
        ++f.careersEnded;
        f.endBalance += last->record.totalPoints;
        for (size_t k = 0; k < 3; ++k) f.endLevels[k] += last->record.upgrades[k];
    }
}

std::string BandTable(const std::array<BandFigures, Bands.size()>& bands) {
    std::string table = fmt::format("{:<6} {:>5} {:>5} {:>7} {:>16} {:>8} {:>8} {:>14} {:>9} {:>8} {:>8} {:>6} {:>6} {:>6}\n", "levels",
                                    "races", "win%", "podium%", "seconds", "balance", "lowest", "upgrades s/b/p", "races/up",
                                    "trophies", "spent", "boost%", "ramp%", "bump%");
    for (size_t b = 0; b < Bands.size(); ++b) {
        const BandFigures& f = bands[b];
        if (f.races == 0) {
            table += fmt::format("{:<6} {:>5}\n", Bands[b].name, 0);
            continue;
        }
        const double n = f.races, c = std::max(f.careersEnded, 1);
        table += fmt::format(
            "{:<6} {:>5} {:>5.0f} {:>7.0f} {:>5.1f} ({:4.1f}-{:4.1f}) {:>8.0f} {:>8} {:>4.1f}/{:>4.1f}/{:>4.1f} {:>9} {:>8} {:>8} {:>6.0f} {:>6.0f} {:>6.0f}\n",
            Bands[b].name, f.races, 100 * f.wins / n, 100 * f.podiums / n, f.seconds / n, f.fastest, f.slowest, f.endBalance / c,
            f.lowestBalance, f.endLevels[0] / c, f.endLevels[1] / c, f.endLevels[2] / c,
            f.upgradesBought > 0 ? fmt::format("{:.1f}", n / f.upgradesBought) : std::string("-"), f.trophiesEarned, f.trophiesSpent,
            100 * f.boosts / n, 100 * f.ramps / n, 100 * f.bumps / n);
    }
    return table;
}

// Race lengths per track, and the race at which each skin beyond the first was first owned.
std::string TrackAndSkinLines(const std::vector<std::vector<Race>>& careers) {
    std::map<int, std::array<double, 4>> tracks;  // count, sum, min, max
    std::string skins;
    for (size_t c = 0; c < careers.size(); ++c) {
        std::map<int, int> firstOwned;
        for (const Race& race : careers[c]) {
            std::array<double, 4>& t = tracks.try_emplace(race.record.track, std::array<double, 4>{0, 0, 1e9, 0}).first->second;
            t[0] += 1;
            t[1] += race.record.seconds;
            t[2] = std::min(t[2], race.record.seconds);
            t[3] = std::max(t[3], race.record.seconds);
            for (const int skin : race.record.skins) firstOwned.try_emplace(skin, race.record.race);
        }
        firstOwned.erase(0);
        skins += fmt::format("  career {}: skins first owned at race", c + 1);
        if (firstOwned.empty()) skins += " (none)";
        for (const auto& [skin, race] : firstOwned) skins += fmt::format(" {}:{}", skin, race);
        skins += fmt::format(" (of {} races)\n", careers[c].size());
    }
    std::string lines = "  seconds per track:";
    for (const auto& [track, t] : tracks) lines += fmt::format(" {}: {:.1f} ({:.1f}-{:.1f})", track, t[1] / t[0], t[2], t[3]);
    return lines + "\n" + skins;
}

// Argument: 1 when the bot buys upgrades, 0 when it never does.
void BM_Career(benchmark::State& state) {
    const bool isBuyingUpgrades = state.range(0) != 0;
    const int raceCount = FromEnvironment("SPLASHDOWN_RACES", 200);
    const int careerCount = FromEnvironment("SPLASHDOWN_CAREERS", 2);
    std::vector<std::vector<Race>> careers;
    for (auto _ : state) {
        for (int c = 0; c < careerCount; ++c) careers.push_back(PlayCareer(static_cast<uint64_t>(21 + c), raceCount, isBuyingUpgrades));
    }
    std::array<BandFigures, Bands.size()> bands{};
    int played = 0;
    for (const std::vector<Race>& races : careers) {
        AddCareer(bands, races);
        played += static_cast<int>(races.size());
    }
    state.counters["races"] = played;
    if (played < raceCount * careerCount) state.SkipWithError("a career stalled before its last race");
    for (size_t b = 0; b < Bands.size(); ++b) {
        const double n = std::max(bands[b].races, 1);
        state.counters[fmt::format("win_share_{}", Bands[b].name)] = bands[b].wins / n;
        state.counters[fmt::format("podium_share_{}", Bands[b].name)] = bands[b].podiums / n;
    }
    fmt::print(stderr, "{} careers of {} races at {} hours a race, {}:\n{}{}", careerCount, raceCount, HoursPerRace,
               isBuyingUpgrades ? "buying upgrades" : "no upgrades", BandTable(bands), TrackAndSkinLines(careers));
}
BENCHMARK(BM_Career)->ArgName("upgrades")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
