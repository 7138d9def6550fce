// scenes/screens/ScreenBuilders.h — the builders of the main scene's screens, one per view, used by
// scenes/screens/MainScreens.cpp. Each builds its view under the canvas, inactive unless noted.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>

class LoadingView;
class PauseView;
class PlayerPositionView;
class PopupShellView;
class RaceProgressView;
class RaceView;
class RectTransform;
class SaveFailureNotice;
class ScoreDoubleView;
class ScoreView;
class StartView;
class StaticTutorialView;
class TasksView;
class TipTutorialView;
class TutorialView;
class UpgradeTutorialView;
class UpgradeController;
class ExitView;
class IronTubeView;
class SkinUnlockView;
class SkinsView;
class RateUsView;
class SettingsView;
class ViewBehaviour;
enum class PopupViewState;

namespace ScreenBuilders {
// Runs the action's method on each click of the button, while the action lives.
template <class Action>
void OnClick(Button& button, Action* action, void (Action::*method)()) {
    button.OnClick().Add([action = Ref<Action>(action), method] {
        if (action) (action.Get()->*method)();
    });
}

LoadingView* Loading(RectTransform& canvas);
StartView* Start(RectTransform& canvas);
RaceView* Race(RectTransform& canvas);
RaceProgressView* RaceProgress(RectTransform& canvas);
// Active: it follows the player's racer once the racers set its target.
PlayerPositionView* PlayerLabel(RectTransform& canvas);
// The notice that progress cannot be saved, on a canvas of its own over everything; its panel
// shows only while the store fails.
SaveFailureNotice* SaveFailure();
ScoreView* Score(RectTransform& canvas, ViewBehaviour& raceProgressView);
// The upgrade buttons over the start menu and the controller that owns them (active).
UpgradeController* Upgrades(RectTransform& canvas);
ScoreDoubleView* ScoreDouble(RectTransform& canvas);
PauseView* Pause(RectTransform& canvas);
ExitView* Exit(RectTransform& canvas);
SettingsView* Settings(RectTransform& canvas);
// The rate-us prompt over the results.
RateUsView* RateUs(RectTransform& canvas);
// The tasks popup; the race progress bar hides while it is open on the start menu.
TasksView* Tasks(RectTransform& canvas, ViewBehaviour& raceProgressView);
// The tutorial's views: the steering hint and the tip over the race, the upgrade pointer over
// the start menu and the how-to-play popup.
TutorialView* MovementTutorial(RectTransform& canvas);
TipTutorialView* TipTutorial(RectTransform& canvas);
UpgradeTutorialView* UpgradeTutorial(RectTransform& canvas);
StaticTutorialView* StaticTutorial(RectTransform& canvas);
// The skins shop and the new-skin popup; the race progress bar hides while either is open.
SkinsView* Skins(RectTransform& canvas, ViewBehaviour& raceProgressView);
SkinUnlockView* SkinUnlock(RectTransform& canvas, ViewBehaviour& raceProgressView);
// The iron-tube offer on the results.
IronTubeView* IronTube(RectTransform& canvas);
// A popup's round close button at the top right of its panel.
Button* CloseButton(RectTransform& panel, const std::string& name);
// A popup still without content: its title, an icon and a close button.
PopupShellView* Shell(RectTransform& canvas, PopupViewState state);
}  // namespace ScreenBuilders
