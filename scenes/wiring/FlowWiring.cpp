// scenes/wiring/FlowWiring.cpp — which controller carries out each step of the game's flow and
// answers each of its questions. Each call goes through the controller's Instance(), so a
// controller that is not in the loaded scenes is skipped (and a question goes unanswered).
#include "scenes/wiring/FlowWiring.h"

#include "audio/AudioController.h"
#include "devtools/DebugController.h"
#include "flow/GameFlow.h"
#include "progression/ScoreController.h"
#include "progression/TaskController.h"
#include "progression/UpgradeController.h"
#include "publishing/NimboWrapper.h"
#include "publishing/NoInternetHUD.h"
#include "race/CameraController.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "racers/OpponentController.h"
#include "racers/PhysicsController.h"
#include "racers/PlayerController.h"
#include "save/SaveController.h"
#include "screens/LocalizationController.h"
#include "screens/RateUsHud.h"
#include "screens/RateUsService.h"
#include "screens/TutorialController.h"
#include "screens/UIParticleController.h"
#include "screens/ViewController.h"

#include <string>

namespace {

// Binds a step to a member of a controller, reached through its Instance() at call time.
template <class Controller>
void BindStep(FlowStep step, void (Controller::*action)()) {
    GameFlow::Bind(step, [action] {
        if (Controller* c = Controller::Instance()) (c->*action)();
    });
}

void BindViewSwitch(FlowStep step, ViewState state) {
    GameFlow::Bind(step, [state] {
        if (ViewController* views = ViewController::Instance()) views->SwitchView(state);
    });
}

void WireRacers() {
    BindStep(FlowStep::PlayerInitialize, &PlayerController::Initialize);
    BindStep(FlowStep::PlayerEnable, &PlayerController::Enable);
    BindStep(FlowStep::PlayerDisable, &PlayerController::Disable);
    // The camera follows the player's racer from its start node.
    GameFlow::Bind(FlowStep::CameraInitialize, [] {
        CameraController* camera = CameraController::Instance();
        if (!camera) return;
        if (const PlayerController* player = PlayerController::Instance())
            camera->FollowPlayer(player->Movement(), player->PlayerInitialNodeIndex());
        camera->Initialize();
    });
    BindStep(FlowStep::CameraEnable, &CameraController::Enable);
    BindStep(FlowStep::CameraDisable, &CameraController::Disable);
}

void WireScreens() {
    BindViewSwitch(FlowStep::ViewSwitchToLoading, ViewState::Loading);
    BindViewSwitch(FlowStep::ViewSwitchToStart, ViewState::Start);
    BindViewSwitch(FlowStep::ViewSwitchToRace, ViewState::Race);
    BindViewSwitch(FlowStep::ViewSwitchToScore, ViewState::Score);
    GameFlow::Bind(FlowStep::ViewHidePopup, [] {
        if (ViewController* views = ViewController::Instance()) views->HidePopupView();
    });
    GameFlow::Bind(FlowStep::ViewShowPausePopup, [] {
        if (ViewController* views = ViewController::Instance()) views->ShowPopupView(PopupViewState::Pause);
    });
    GameFlow::Bind(FlowQuery::IsPausePopupActive, []() -> std::optional<int> {
        ViewController* views = ViewController::Instance();
        if (!views) return std::nullopt;
        return views->IsPopupViewActive(PopupViewState::Pause) ? 1 : 0;
    });
    BindStep(FlowStep::UIParticlesInitialize, &UIParticleController::Initialize);
    BindStep(FlowStep::DeveloperToolsInitialize, &DebugController::Initialize);
    // The track scene loads in one step, so the bar fills once the track is there.
    GameFlow::Bind(FlowQuery::TrackLoadPercent, []() -> std::optional<int> {
        TrackController* tracks = TrackController::Instance();
        return tracks && tracks->Track() ? 100 : 0;
    });
    GameFlow::Bind(FlowQuery::IsNoInternetMessageActive, []() -> std::optional<int> {
        NoInternetHUD* notice = NoInternetHUD::Instance();
        return notice && (notice->IsActive() || notice->WasActiveLastFrame()) ? 1 : 0;
    });
    // On the results: the rate-us rule, and the prompt when it says yes.
    GameFlow::Bind(FlowStep::RateUsShow, [] {
        RateUsService* rateUs = RateUsService::Instance();
        if (!rateUs) return;
        RateUsService::ShouldShowRateusPopup = rateUs->WillShowRateUsPopup();
        if (!RateUsService::ShouldShowRateusPopup) return;
        RateUsHud::FromLocation = std::string("levelCompleted");
        rateUs->RequestRateUs();
    });
}

// The banner shows on the start menu and the results while ads are enabled, never in a race.
void WirePublishing() {
    GameFlow::Bind(FlowStep::BannerShowIfAdsEnabled, [] {
        NimboWrapper* nimbo = NimboWrapper::Instance();
        if (!nimbo) return;
        if (SaveController::GetAdsEnabled()) {
            nimbo->ShowBanner();
        } else {
            nimbo->HideBanner();
        }
    });
    GameFlow::Bind(FlowStep::BannerHide, [] {
        if (NimboWrapper* nimbo = NimboWrapper::Instance()) nimbo->HideBanner();
    });
}

// A score controller value, or nothing when no score controller is loaded.
void BindScoreQuery(FlowQuery query, int (ScoreController::*value)() const) {
    GameFlow::Bind(query, [value]() -> std::optional<int> {
        const ScoreController* score = ScoreController::Instance();
        if (!score) return std::nullopt;
        return (score->*value)();
    });
}

void WireProgression() {
    BindStep(FlowStep::ScoreInitialize, &ScoreController::Initialize);
    BindStep(FlowStep::ScoreEnable, &ScoreController::Enable);
    BindStep(FlowStep::ScoreDisable, &ScoreController::Disable);
    BindStep(FlowStep::ScoreSetRaceOver, &ScoreController::SetRaceOver);
    BindStep(FlowStep::TasksInitialize, &TaskController::Initialize);
    BindStep(FlowStep::TasksEnable, &TaskController::Enable);
    BindStep(FlowStep::TasksDisable, &TaskController::Disable);
    BindScoreQuery(FlowQuery::TotalTrackLevel, &ScoreController::TotalTrackLevel);
    BindScoreQuery(FlowQuery::TotalDifficultyLevel, &ScoreController::TotalDifficultyLevel);
    BindScoreQuery(FlowQuery::TotalRaceAmount, &ScoreController::TotalRaceAmount);
    // Analytics sends 0 while no score controller is loaded.
    GameFlow::Bind(FlowQuery::CurrentRacePoints, []() -> std::optional<int> {
        const ScoreController* score = ScoreController::Instance();
        return score ? score->CurrentRacePoints() : 0;
    });
    GameFlow::Bind(FlowQuery::CurrentRacePosition, []() -> std::optional<int> {
        const ScoreController* score = ScoreController::Instance();
        return score ? score->CurrentRacePosition() : 0;
    });
}

// The upgrades: their multipliers at race start, their views on the start menu, the flag that
// analytics reads, and the roster's skin names for analytics.
void WireUpgrades() {
    BindStep(FlowStep::UpgradesInitializeUpgradeValues, &UpgradeController::InitializeUpgradeValues);
    GameFlow::Bind(FlowStep::UpgradesClearDidUpgradeBeforeRace, [] {
        if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->DidUpgradeBeforeRace = false;
    });
    struct ViewsStep {
        FlowStep step;
        bool toggle;
        bool forceResetView;
    };
    for (const ViewsStep& s : {ViewsStep{FlowStep::UpgradesShowViews, true, false},
                               ViewsStep{FlowStep::UpgradesHideViews, false, false},
                               ViewsStep{FlowStep::UpgradesShowViewsRefreshed, true, true}}) {
        GameFlow::Bind(s.step, [s] {
            if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->ShowUpgradeViews(s.toggle, s.forceResetView);
        });
    }
    GameFlow::Bind(FlowQuery::DidUpgradeBeforeRace, []() -> std::optional<int> {
        UpgradeController* upgrades = UpgradeController::Instance();
        return upgrades && upgrades->DidUpgradeBeforeRace ? 1 : 0;
    });
    GameFlow::Bind(FlowText::EquippedSkinName, []() -> std::optional<std::string> {
        const int skinIndex = SaveController::GetDefaultSkinIndex();
        const auto& names = CharacterController::skinNames;
        return skinIndex >= 0 && skinIndex < static_cast<int>(names.size()) ? std::string(names[static_cast<size_t>(skinIndex)])
                                                                            : std::string();
    });
}

// The tutorial: its hints on entry to Start and Race and when scoring turns the race interface
// off, the tutorial purchase, its analytics steps, and the flag the upgrade views hold back for.
void WireTutorial() {
    BindStep(FlowStep::TutorialEnableUpgradeTutorial, &TutorialController::EnableUpgradeTutorial);
    BindStep(FlowStep::TutorialEnableMovementTutorial, &TutorialController::EnableMovementTutorial);
    BindStep(FlowStep::TutorialDisable, &TutorialController::Disable);
    BindStep(FlowStep::TutorialSetUpgradeTutorialPassed, &TutorialController::SetUpgradeTutorialPassed);
    BindStep(FlowStep::TutorialMissionStartedScheme, &TutorialController::MissionStartedTutorialScheme);
    BindStep(FlowStep::TutorialMissionCompletedScheme, &TutorialController::MissionCompletedTutorialScheme);
    GameFlow::Bind(FlowQuery::WillShowUpgradeTutorial, []() -> std::optional<int> {
        const TutorialController* tutorial = TutorialController::Instance();
        if (!tutorial) return std::nullopt;
        return tutorial->WillShowUpgradeTutorial() ? 1 : 0;
    });
}

}  // namespace

void WireGameFlow() {
    GameFlow::UnbindAll();
    BindStep(FlowStep::LocalizationInitialize, &LocalizationController::Initialize);
    BindStep(FlowStep::AudioInitialize, &AudioController::Initialize);
    BindStep(FlowStep::TrackInitialize, &TrackController::Initialize);
    BindStep(FlowStep::TrackInitializeTrack, &TrackController::InitializeTrack);
    BindStep(FlowStep::PhysicsInitialize, &PhysicsController::Initialize);
    BindStep(FlowStep::PhysicsInitializeRamps, &PhysicsController::InitializeRamps);
    BindStep(FlowStep::PhysicsEnable, &PhysicsController::Enable);
    BindStep(FlowStep::PhysicsDisable, &PhysicsController::Disable);
    // The opponents race on after the player finishes, so Score does not stop them.
    BindStep(FlowStep::OpponentsInitialize, &OpponentController::Initialize);
    BindStep(FlowStep::OpponentsEnable, &OpponentController::Enable);
    WireRacers();
    GameFlow::Bind(FlowStep::PlayCancelSound, [] {
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UICancel, 1);
    });
    WireScreens();
    WirePublishing();
    WireProgression();
    WireUpgrades();
    WireTutorial();
}
