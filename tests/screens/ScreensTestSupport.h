// tests/screens/ScreensTestSupport.h — the game's main scene with its real screens, flow wiring
// and text table, driven headless through the pointer and the keys, with scoring and the
// racers stood in for by plain records the tests set.
#pragma once

#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "flow/PauseAction.h"
#include "progression/ScoreSource.h"
#include "progression/TaskSource.h"
#include "racers/RaceSource.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/screens/MainScreens.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/SkinPreviews.h"
#include "screens/LocalizationController.h"
#include "screens/ViewController.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FakeScore : ScoreSource {
    int totalPoints = 500;
    int trackLevel = 4;
    int raceAmount = 0;
    int position = 3;
    int racePoints = 40;      // after the place multiplier
    int nonMultiplied = 20;
    int previousLevel = 3;
    int levelMax = 100;
    bool raceOver = false;
    int totalTrophies = 30;
    int raceTrophies = 0;
    bool justUnlockedDailySkin = false;
    bool canShowIronTubePromotion = false;
    int ironTubePromotionsShown = 0;
    std::vector<CollectType> collected;
    std::vector<int> trophyUpdates;

    int TotalPoints() const override { return totalPoints; }
    int TotalTrackLevel() const override { return trackLevel; }
    int TotalRaceAmount() const override { return raceAmount; }
    int CurrentRacePosition() const override { return position; }
    int CurrentRacePoints() const override { return racePoints; }
    int NonMultipliedRacePoints() const override { return nonMultiplied; }
    bool IsRaceOver() const override { return raceOver; }
    int PreviousTotalTrackLevel() const override { return previousLevel; }
    int TotalTrackLevelMax() const override { return levelMax; }
    int GetMultiplierForPosition(int place) const override { return place == 1 ? 5 : place == 2 ? 3 : place == 3 ? 2 : 1; }
    void CollectRacePoints(CollectType type) override {
        collected.push_back(type);
        totalPoints += racePoints * (type == CollectType::Double ? 2 : 1);
    }
    int TotalTrophies() const override { return totalTrophies; }
    int CurrentRaceTrophies() const override { return raceTrophies; }
    void UpdateTrophies(int trophies) override {
        trophyUpdates.push_back(trophies);
        totalTrophies += trophies;
        raceTrophies = trophies;
    }
    bool JustUnlockedDailySkin() const override { return justUnlockedDailySkin; }
    void RemoveTotalTrophies(int trophies) override { totalTrophies = std::max(0, totalTrophies - trophies); }
    bool CanShowIronTubePromotion() const override { return canShowIronTubePromotion; }
    void DidShowIronTubePromotion() override {
        ++ironTubePromotionsShown;
        canShowIronTubePromotion = false;
    }
};

// Three tasks as plain records; `Set` fills one row.
struct FakeTasks : TaskSource {
    std::array<Task, 3> tasks;
    DateTime lastDraw;
    int initialized = 0;

    FakeTasks() {
        for (int i = 0; i < 3; ++i) Set(i, "Task " + std::to_string(i + 1), 0, 0, 5, i + 1);
    }
    void Set(int slot, std::string description, int raceStart, int value, int max, int trophies,
             bool justCompleted = false) {
        Task& t = tasks[static_cast<size_t>(slot)];
        t.Description = std::move(description);
        t.RaceStartValue = raceStart;
        t.Value = value;
        t.Max = max;
        t.TrophyCount = trophies;
        t.Completed = value >= max;
        t.JustCompleted = justCompleted;
        t.Difficulty = static_cast<TaskDifficulty>(slot);
    }
    std::array<Task*, 3> Tasks() override { return {&tasks[0], &tasks[1], &tasks[2]}; }
    void Initialize() override { ++initialized; }
    DateTime LastTasksDateTime() const override { return lastDraw; }
    DateTime NextTasksDateTime() const override { return lastDraw + TimeSpan::FromDays(1); }
    bool AllTasksPreviouslyCompleted() const override {
        for (const Task& t : tasks) {
            if (!t.Completed || t.JustCompleted) return false;
        }
        return true;
    }
};

struct FakeRace : RaceSource {
    int livePosition = 5;
    int node = 0;
    int nodes = 100;
    std::vector<RacerProgress> progress;
    std::vector<RacerStanding> order;

    int GetPlayerRacePosition() const override { return livePosition; }
    int PlayerNodeIndex() const override { return node; }
    int SlideNodeCount() const override { return nodes; }
    void GetRacerProgress(std::vector<RacerProgress>& out) const override { out = progress; }
    std::vector<RacerStanding> MovementsInSavedOrder() const override { return order; }

    // Eight racers, the player at the 0-based place `playerRow`.
    void Field(int playerRow) {
        static const char* names[] = {"Wave", "Ripple", "Splash", "Drift", "Surf", "Tide", "Foam"};
        order.clear();
        for (int i = 0, n = 0; i < 8; ++i) order.push_back(i == playerRow ? RacerStanding{"", true} : RacerStanding{names[n++], false});
    }
};

// The results of the popUp analytics events sent while `log` listened, in order, as the
// events' log lines show them (they are written there whether or not the services are ready).
inline std::vector<std::string> PopUpResults(const LogCapture& log) {
    std::vector<std::string> results;
    bool inPopUp = false;
    for (const auto& line : log.Lines()) {
        if (line.message.rfind("Event Name::", 0) == 0) inPopUp = line.message == "Event Name::popUp";
        const std::string prefix = "popupResult::";
        if (inPopUp && line.message.rfind(prefix, 0) == 0) results.push_back(line.message.substr(prefix.size()));
    }
    return results;
}

// The main scene as the game builds it, minus the track and the racers: the controllers the
// screens talk to (with the interface sounds under their type numbers as clip names), the
// text table, the screens, and the skin catalogue with the skin popups' preview racers. `setUp`
// may tune the game controller as a scene would, and `afterScreens` add controllers that wake
// after the screens'.
inline void RegisterMainScene(std::function<void(GameController&)> setUp = {}, std::function<void()> afterScreens = {}) {
    SceneManager::RegisterScene(GameController::MainSceneIndexOffset, "Main", [setUp, afterScreens](Scene&) {
        GameObject* controllers = GameObject::Create("GameController");
        auto* game = controllers->AddComponent<GameController>();
        if (setUp) setUp(*game);
        controllers->AddComponent<PauseAction>();
        auto* audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
        for (SoundType type : {SoundType::UIClick, SoundType::UICancel, SoundType::RaceVictory, SoundType::RaceOver}) {
            const std::string name(std::to_string(static_cast<int>(type)));
            audio->soundSetups.push_back({type, {std::make_shared<AudioClip>(name, 1, std::vector<float>(64, 0.1f))}, 1});
        }
        GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
        BuildMainScreens();
        AddCharacterController(*GameObject::Create("CharacterController"));
        BuildSkinPreviews();
        if (afterScreens) afterScreens();
    });
}

class ScreensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        UiSystem::Install();
        WireGameFlow();
        ScoreSource::SetStandIn(&score);
        RaceSource::SetStandIn(&race);
        TaskSource::SetStandIn(&tasks);
        race.Field(2);
        RegisterMainScene();
    }

    void TearDown() override {
        GameFlow::UnbindAll();
        ScoreSource::SetStandIn(nullptr);
        RaceSource::SetStandIn(nullptr);
        TaskSource::SetStandIn(nullptr);
        EngineTest::TearDown();
        Preferences::Close();
    }

    // Loads the main scene: Loading, with the text table read.
    void Load() {
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        Frames(2);
        ASSERT_NE(Game(), nullptr);
        ASSERT_EQ(Game()->GameState(), GameState::Loading);
    }
    void EnterState(GameState state) {
        Game()->SetGameState(state);
        Frames(1);
    }
    // Loads, then enters the states up to `state` as the game would.
    void Reach(GameState state) {
        Load();
        for (GameState s : {GameState::Start, GameState::Race, GameState::Score}) {
            if (static_cast<int>(s) > static_cast<int>(state)) break;
            EnterState(s);
        }
    }

    static GameController* Game() { return GameController::Instance(); }
    static ViewController* Views() { return ViewController::Instance(); }
    static AudioController* Audio() { return AudioController::Instance(); }

    // Clip names of the interface sounds played so far.
    static std::vector<SoundType> SoundsPlayed() {
        std::vector<SoundType> sounds;
        for (const auto& record : Audio()->SoundSource().Played()) sounds.push_back(static_cast<SoundType>(std::stoi(record.Clip)));
        return sounds;
    }

    static GameObject* Find(const std::string& name) { return GameObject::Find(name); }
    static std::string TextOf(const std::string& name) {
        GameObject* go = Find(name);
        Text* text = go ? go->GetComponentInChildren<Text>() : nullptr;
        return text ? text->GetText() : "<no text " + name + ">";
    }

    // Presses and releases the pointer on the centre of a named widget, as a player would.
    static bool Tap(const std::string& name) {
        GameObject* go = Find(name);
        if (!go) return false;
        const Vector2 centre = RectTransform::Of(*go)->ScreenCenter();
        TapAt(centre);
        return true;
    }
    static void TapAt(Vector2 pixel) {
        InputFeed::MouseButton(0, true, pixel);
        Frames(1);
        InputFeed::MouseButton(0, false, pixel);
        Frames(1);
    }
    static void PressBack() {
        InputFeed::KeyDown(KeyCode::Escape);
        Frames(1);
        InputFeed::KeyUp(KeyCode::Escape);
        Frames(1);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    TempFolder folder;
    FakeScore score;
    FakeRace race;
    FakeTasks tasks;
};
