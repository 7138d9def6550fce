// bench/ScreensBench.cpp — the game's own screens, headless: a race frame with the HUD, seven
// opponent labels and the player's label (the views' refresh routines, the labels' follow
// and fade, the layout and the interface geometry), a results frame while the podium counts
// up and confetti flies, and a start-menu frame under the open shop. Counts heap
// AllocationCounter::count per frame.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "progression/ScoreSource.h"
#include "racers/RaceSource.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/screens/MainScreens.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/SkinPreviews.h"
#include "screens/LocalizationController.h"
#include "screens/PlayerPositionView.h"
#include "screens/RaceProgressView.h"
#include "screens/ViewController.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct BenchScore : ScoreSource {
    int points = 0;
    int TotalPoints() const override { return 5000; }
    int TotalTrackLevel() const override { return 7; }
    int TotalRaceAmount() const override { return 12; }
    int CurrentRacePosition() const override { return 2; }
    int CurrentRacePoints() const override { return points; }
    int NonMultipliedRacePoints() const override { return 150; }
    bool IsRaceOver() const override { return false; }
    int PreviousTotalTrackLevel() const override { return 6; }
    int TotalTrackLevelMax() const override { return 100; }
    int GetMultiplierForPosition(int place) const override { return place == 1 ? 5 : place == 2 ? 3 : place == 3 ? 2 : 1; }
    void CollectRacePoints(CollectType) override {}
    int TotalTrophies() const override { return 40; }
    int CurrentRaceTrophies() const override { return 0; }
    void UpdateTrophies(int) override {}
    bool JustUnlockedDailySkin() const override { return false; }
    void RemoveTotalTrophies(int) override {}
    bool CanShowIronTubePromotion() const override { return false; }
    void DidShowIronTubePromotion() override {}
};

struct BenchRace : RaceSource {
    int frame = 0;
    int GetPlayerRacePosition() const override { return 1 + (frame / 40) % 8; }
    int PlayerNodeIndex() const override { return frame % 400; }
    int SlideNodeCount() const override { return 400; }
    void GetRacerProgress(std::vector<RacerProgress>& out) const override {
        out.clear();
        for (int i = 0; i < 8; ++i) out.push_back({float((frame + i * 30) % 400) / 400, i == 0});
    }
    std::vector<RacerStanding> MovementsInSavedOrder() const override {
        std::vector<RacerStanding> order{{"", true}};
        for (const char* name : {"Wave", "Ripple", "Splash", "Drift", "Surf", "Tide", "Foam"}) order.push_back({name, false});
        return order;
    }
};

BenchScore score;
BenchRace race;

// The main scene with its screens, a camera and eight racers, taken to `state`; or the start menu
// with the skins shop open over it (its preview racer turning, its sparkles rising).
void Build(GameState state, bool isShopOpen = false) {
    const auto folder = std::filesystem::temp_directory_path() / "splashdown_bench_screens";
    std::filesystem::create_directories(folder);
    Preferences::Open(folder.string());
    UiSystem::Install();
    WireGameFlow();
    ScoreSource::SetStandIn(&score);
    RaceSource::SetStandIn(&race);
    SceneManager::RegisterScene(GameController::MainSceneIndexOffset, "Main", [](Scene&) {
        GameObject::Create("GameController")->AddComponent<GameController>();
        GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
        BuildMainScreens();
        AddCharacterController(*GameObject::Create("CharacterController"));
        BuildSkinPreviews();
    });
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    for (int i = 0; i < 2; ++i) Engine::Frame();
    GameController* game = GameController::Instance();
    game->SetGameState(GameState::Start);
    Object::FindFirstObjectByType<RaceProgressView>(true)->Enable(false);
    if (isShopOpen) {
        ViewController::Instance()->ShowPopupView(PopupViewState::Skins);
        return;
    }
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 5, -6});
    for (int i = 0; i < 7; ++i) {
        GameObject* racer = GameObject::Create("Opponent");
        racer->GetTransform().SetPosition({-3.0f + i, 0, 6.0f + 2 * i});
        OpponentPositionView* label = BuildOpponentLabel(racer->GetTransform(), PositionTextType::Position);
        label->racePosition = [i] { return 2 + (race.frame / 30 + i) % 7; };
        label->SetOpponentType("Rusher");
    }
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition({0, 0, 4});
    Object::FindFirstObjectByType<PlayerPositionView>()->SetTarget(&player->GetTransform(), {0, 1.5f, 0});
    game->SetGameState(GameState::Race);
    if (state == GameState::Score) game->SetGameState(GameState::Score);
}

void TearDown() {
    Engine::Shutdown();
    GameFlow::UnbindAll();
    ScoreSource::SetStandIn(nullptr);
    RaceSource::SetStandIn(nullptr);
    GameController::isInitialized = false;
    Preferences::Close();
}

void RunFrames(benchmark::State& state, GameState screen, bool isShopOpen = false) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    Build(screen, isShopOpen);
    UiMesh mesh;
    auto step = [&] {
        ++race.frame;
        score.points = race.frame / 10;
        if (race.frame % 45 == 0 && !isShopOpen) Object::FindFirstObjectByType<PlayerPositionView>()->ShowEearnedPoints(10);
        Engine::Frame();
        UiRenderer::BuildMesh(mesh);
    };
    for (int i = 0; i < 30; ++i) step();
    const long before = AllocationCounter::count;
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    state.counters["allocs_per_frame"] = double(AllocationCounter::count - before) / double(state.iterations());
    state.counters["quads"] = double(mesh.QuadCount());
    TearDown();
}

void BM_RaceHudFrame(benchmark::State& state) { RunFrames(state, GameState::Race); }
BENCHMARK(BM_RaceHudFrame)->Unit(benchmark::kMicrosecond);

// The first seconds of the results: the count-up, the outcome confetti, the popup's fade.
void BM_ResultsFrame(benchmark::State& state) { RunFrames(state, GameState::Score); }
BENCHMARK(BM_ResultsFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The start menu under the open shop: the preview racer turns, the rays turn, the sparkles rise
// and the iron tube's timer ticks every second.
void BM_ShopFrame(benchmark::State& state) { RunFrames(state, GameState::Start, true); }
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
