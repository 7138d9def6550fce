// flow/GameFlow.h — the steps the game controller runs on each change of game state, bound
// to the controllers that carry them out. The scenes bind each step to its controller once
// at start-up (scenes/FlowWiring.cpp); a step whose controller is not bound, or not in the
// loaded scenes, is skipped. Tests bind recorders to see the order.
#pragma once

#include <functional>
#include <optional>

enum class FlowStep {
    // entry to Loading
    LocalizationInitialize,
    ViewSwitchToLoading,
    TrackInitialize,
    // entry to Start
    UIParticlesInitialize,
    PhysicsInitialize,
    DeveloperToolsInitialize,
    AudioInitialize,
    ViewSwitchToStart,
    ScoreInitialize,
    PlayerInitialize,
    OpponentsInitialize,
    CameraInitialize,
    TrackInitializeTrack,
    PhysicsInitializeRamps,
    TasksInitialize,
    TutorialEnableUpgradeTutorial,
    // entry to Race
    ViewSwitchToRace,
    ScoreEnable,
    UpgradesInitializeUpgradeValues,
    PlayerEnable,
    OpponentsEnable,
    CameraEnable,
    PhysicsEnable,
    TasksEnable,
    TutorialEnableMovementTutorial,
    // entry to Score
    ViewSwitchToScore,
    ScoreDisable,
    PlayerDisable,
    CameraDisable,
    PhysicsDisable,
    TasksDisable,
    // during the race
    ScoreSetRaceOver,  // the player has reached the finish: scoring ends the race
    // popups and buttons
    ViewHidePopup,
    ViewShowPausePopup,
    PlayCancelSound,
    UpgradesClearDidUpgradeBeforeRace,
    RateUsShow,
    Count
};

enum class FlowQuery {
    IsPausePopupActive,  // 1 when the pause popup is the open popup
    TotalTrackLevel,     // the score controller's total track level
    TotalDifficultyLevel,  // the score controller's difficulty level from the track level
    TotalRaceAmount,     // the score controller's count of finished races
    Count
};

class GameFlow {
public:
    static void Bind(FlowStep step, std::function<void()> action);
    static void Unbind(FlowStep step);
    // Runs the step's action; nothing when none is bound.
    static void Run(FlowStep step);

    static void Bind(FlowQuery query, std::function<std::optional<int>()> answer);
    static void Unbind(FlowQuery query);
    // The answer, or nothing when no controller answers.
    static std::optional<int> Ask(FlowQuery query);

    static void UnbindAll();
};
