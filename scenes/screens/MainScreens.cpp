// scenes/screens/MainScreens.cpp — assembles the canvas in draw order: racer labels, the full-screen
// views, the progress bar, the upgrade buttons, the tutorial's hints, then the popups; registers
// every view with the view controller, and adds the rate-us rule that opens one of them.
// The start menu is built before the popups, so on a back press it runs first and still sees
// the popup that the same press then closes (and does not open the exit popup over it).
#include "scenes/screens/MainScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"
#include "screens/ExitView.h"
#include "screens/IronTubeView.h"
#include "screens/LoadingView.h"
#include "screens/PauseView.h"
#include "screens/PlayerPositionView.h"
#include "screens/PopupShellView.h"
#include "screens/RacerLabelLayer.h"
#include "screens/RaceProgressView.h"
#include "screens/RaceView.h"
#include "screens/RateUsService.h"
#include "screens/RateUsView.h"
#include "screens/StaticTutorialView.h"
#include "screens/ScoreDoubleView.h"
#include "screens/ScoreView.h"
#include "screens/SettingsView.h"
#include "screens/SkinUnlockView.h"
#include "screens/SkinsView.h"
#include "screens/StartView.h"
#include "screens/TasksView.h"
#include "screens/UIParticleController.h"
#include "screens/UIParticleSystem.h"
#include "screens/ViewController.h"

namespace {

constexpr const char* racerLabelLayer = "RacerLabels";
constexpr Vector3 labelOffset{0, 1.5f, 0};  // world units above a racer's origin

void RegisterPopups(ViewController& controller, RectTransform& canvas, ViewBehaviour& raceProgressView) {
    auto add = [&](PopupViewState state, ViewBehaviour* view) { controller.popupViewReferences.push_back({state, view}); };
    add(PopupViewState::DoublePoints, ScreenBuilders::ScoreDouble(canvas));
    add(PopupViewState::Pause, ScreenBuilders::Pause(canvas));
    add(PopupViewState::Exit, ScreenBuilders::Exit(canvas));
    add(PopupViewState::Tasks, ScreenBuilders::Tasks(canvas, raceProgressView));
    add(PopupViewState::Settings, ScreenBuilders::Settings(canvas));
    add(PopupViewState::RateUs, ScreenBuilders::RateUs(canvas));
    add(PopupViewState::StaticTutorial, ScreenBuilders::StaticTutorial(canvas));
    // The shop before its new-skin popup: on a back press the shop looks first, still sees the
    // popup over it, and leaves the press to the popup.
    add(PopupViewState::Skins, ScreenBuilders::Skins(canvas, raceProgressView));
    add(PopupViewState::SkinUnlock, ScreenBuilders::SkinUnlock(canvas, raceProgressView));
    add(PopupViewState::IronTube, ScreenBuilders::IronTube(canvas));
    add(PopupViewState::Debug, ScreenBuilders::Shell(canvas, PopupViewState::Debug));
}

// Every emitter on the screens gets its pool filled at each race set-up.
void RegisterParticles(RectTransform& canvas) {
    GameObject* go = GameObject::Create("UIParticleController");
    auto* particles = go->AddComponent<UIParticleController>();
    for (UIParticleSystem* system : canvas.GetGameObject().GetComponentsInChildren<UIParticleSystem>(true)) {
        particles->uiParticleSystems.push_back(system);
    }
}

}  // namespace

ViewController* BuildMainScreens() {
    Canvas* canvas = Canvas::Create("ScreensCanvas");
    RectTransform& root = canvas->Rect();
    // The racers' labels show over the race only, beneath every view and popup.
    RectTransform* labels = ScreenKit::Fill(racerLabelLayer, root);
    labels->GetGameObject().AddComponent<RacerLabelLayer>();
    ScreenBuilders::PlayerLabel(*labels);

    // The controller is set up inactive so that it reads its lists only once they are full.
    GameObject* controllerObject = GameObject::Create("ViewController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<ViewController>();
    controller->viewReferences = {{ViewState::Loading, ScreenBuilders::Loading(root)},
                                  {ViewState::Start, ScreenBuilders::Start(root)},
                                  {ViewState::Race, ScreenBuilders::Race(root)}};
    // The bar draws over the start and race views; the results hide it.
    RaceProgressView* progress = ScreenBuilders::RaceProgress(root);
    controller->viewReferences.push_back({ViewState::Score, ScreenBuilders::Score(root, *progress)});
    ScreenBuilders::Upgrades(root);
    // The tutorial draws over the race and the upgrade cards, under the popups.
    ScreenBuilders::MovementTutorial(root);
    ScreenBuilders::TipTutorial(root);
    ScreenBuilders::UpgradeTutorial(root);
    RegisterPopups(*controller, root, *progress);
    RegisterParticles(root);
    GameObject::Create("RateUsService")->AddComponent<RateUsService>();
    ScreenBuilders::SaveFailure();
    controllerObject->SetActive(true);
    return controller;
}

OpponentPositionView* BuildOpponentLabel(Transform& racer, PositionTextType type) {
    GameObject* layer = GameObject::Find(racerLabelLayer);
    if (!layer) return nullptr;
    RectTransform* label = ScreenKit::Place("OpponentLabel", *RectTransform::Of(*layer), Vector2::Zero(), {},
                                            {420, 80});
    auto* view = label->GetGameObject().AddComponent<OpponentPositionView>();
    view->positionTextType = type;
    view->positionText = ScreenKit::AddText(*label, "", TextStyle::OverScene(56));
    view->positionText->SetWarmsUpLetters(true);  // nicknames and types are drawn at random
    view->SetTarget(&racer, labelOffset);
    return view;
}
