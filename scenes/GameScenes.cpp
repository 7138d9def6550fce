// scenes/GameScenes.cpp — the scenes, assembled from components and content as an editor would.
#include "scenes/GameScenes.h"

#include "audio/AudioController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/ExitAction.h"
#include "flow/GameController.h"
#include "flow/GameEventArg.h"
#include "flow/GameEventIntListener.h"
#include "flow/LoadGameScene.h"
#include "flow/PauseAction.h"
#include "flow/SessionState.h"
#include "publishing/Analytics.h"
#include "publishing/NoInternetButton.h"
#include "publishing/NoInternetHUD.h"
#include "scenes/GameContent.h"
#include "screens/LocalizationController.h"

namespace {

// The splash (the game's logo and a loading bar that follows LoadGameScene::Progress) is drawn
// by the interface module once it is in.
void BuildStartupScene(Scene&) { GameObject::Create("SceneLoader")->AddComponent<LoadGameScene>(); }

// One listener per level event, each handing the level to one of the analytics handlers.
void AddLevelListener(GameObject* object, const char* eventName, Analytics* analytics, void (Analytics::*handler)(int)) {
    auto* listener = object->AddComponent<GameEventIntListener>();
    listener->Event = &Assets::Get<GameEventArg>(eventName);
    Ref<Analytics> target = analytics;
    listener->Response.Add([target, handler](int level) {
        if (target) (target.Get()->*handler)(level);
    });
}

void BuildAnalytics() {
    GameObject* object = GameObject::Create("Analytics");
    auto* analytics = object->AddComponent<Analytics>();
    analytics->sessionState = &SessionState::Shared();
    AddLevelListener(object, "levelStarted", analytics, &Analytics::HandleMissionStarted);
    AddLevelListener(object, "levelCompleted", analytics, &Analytics::HandleMissionCompleted);
    AddLevelListener(object, "levelFailed", analytics, &Analytics::HandleMissionFailed);
}

// The no-connection message: a panel (hidden) with its dismiss button; the panel's look comes
// with the view framework.
void BuildNoInternetHUD() {
    GameObject* object = GameObject::Create("NoInternetHUD");
    auto* hud = object->AddComponent<NoInternetHUD>();
    GameObject* panel = GameObject::Create("MessagePanel", &object->GetTransform());
    GameObject::Create("DismissButton", &panel->GetTransform())->AddComponent<NoInternetButton>();
    panel->SetActive(false);
    hud->messagePanel = panel;
}

void BuildMainScene(Scene&) {
    GameObject* controllers = GameObject::Create("GameController");
    auto* game = controllers->AddComponent<GameController>();
    game->gameSettings = GameContent::Settings();
    game->levelStarted = &Assets::Get<GameEventArg>("levelStarted");
    game->sessionState = &SessionState::Shared();
    controllers->AddComponent<PauseAction>();
    GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();

    auto* audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
    audio->musicSetups = GameContent::Music();
    audio->soundSetups = GameContent::Sounds();
    BuildAnalytics();
    BuildNoInternetHUD();
}

}  // namespace

void RegisterGameScenes() {
    SceneManager::RegisterScene(0, "Startup", BuildStartupScene);
    SceneManager::RegisterScene(GameController::MainSceneIndexOffset, "Main", BuildMainScene);
}
