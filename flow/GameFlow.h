// flow/GameFlow.h — the steps the game controller runs on each change of game state, and the
// steps and questions by which a lower folder reaches a higher one, bound to the controllers
// that carry them out or answer. The scenes bind each once at start-up
// (scenes/wiring/FlowWiring.cpp); a step whose controller is not bound, or not in the loaded
// scenes, is skipped, and a question nobody answers has no answer. Tests bind recorders to see
// the order, and stand-ins for the answers.
#pragma once

#include <functional>
#include <optional>
#include <string>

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
    BannerHide,
    // entry to Score
    ViewSwitchToScore,
    ScoreDisable,
    PlayerDisable,
    CameraDisable,
    PhysicsDisable,
    TasksDisable,
    // entry to Start and Score: the banner shows while ads are enabled, else it goes
    BannerShowIfAdsEnabled,
    // during the race
    ScoreSetRaceOver,  // the player has reached the finish: scoring ends the race
    // popups and buttons
    ViewHidePopup,
    ViewShowPausePopup,
    PlayCancelSound,
    UpgradesClearDidUpgradeBeforeRace,
    RateUsShow,
    // the upgrade buttons over the start menu: shown, hidden, shown and redrawn
    UpgradesShowViews,
    UpgradesHideViews,
    UpgradesShowViewsRefreshed,
    // analytics: the tutorial's record after a mission starts, and after it ends either way
    TutorialMissionStartedScheme,
    TutorialMissionCompletedScheme,
    // the tutorial's upgrade button has bought its upgrade
    TutorialSetUpgradeTutorialPassed,
    // scoring at the race start, when the race interface is off: the tutorial's hints go
    TutorialDisable,
    Count
};

enum class FlowQuery {
    IsPausePopupActive,  // 1 when the pause popup is the open popup
    TotalTrackLevel,     // the score controller's total track level
    TotalDifficultyLevel,  // the score controller's difficulty level from the track level
    TotalRaceAmount,     // the score controller's count of finished races
    CurrentRacePoints,   // the score controller's points of this race
    CurrentRacePosition,  // the score controller's place of the player, 1 = first
    DidUpgradeBeforeRace,  // 1 when the player bought an upgrade since the last race
    PlayerInitialNodeIndex,  // player control's start node on the slide
    TrackLoadPercent,    // share of the track scene's load done, 0 to 100
    IsNoInternetMessageActive,  // 1 while the no-connection notice shows, or did this frame
    WillShowUpgradeTutorial,  // 1 while the upgrade tutorial shows or is about to
    Count
};

// Questions answered with a text.
enum class FlowText {
    EquippedSkinName,  // the roster's name of the saved default skin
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

    static void Bind(FlowText query, std::function<std::optional<std::string>()> answer);
    static void Unbind(FlowText query);
    static std::optional<std::string> Ask(FlowText query);

    static void UnbindAll();
};
