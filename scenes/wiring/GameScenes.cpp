// scenes/wiring/GameScenes.cpp — the scenes, assembled from components and content as an editor would.
#include "scenes/wiring/GameScenes.h"

#include "audio/AudioController.h"
#include "devtools/DebugController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiRenderer.h"
#include "flow/ExitAction.h"
#include "flow/GameController.h"
#include "flow/GameEventArg.h"
#include "flow/PauseAction.h"
#include "flow/SessionState.h"
#include "race/FogController.h"
#include "racers/Bot.h"
#include "racers/BotCollectChooser.h"
#include "racers/BotUpgradeChooser.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/look/WorldEffects.h"
#include "scenes/screens/MainScreens.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/OpponentField.h"
#include "scenes/wiring/PlayerScene.h"
#include "scenes/wiring/ProgressionControllers.h"
#include "scenes/wiring/PublishingObjects.h"
#include "scenes/wiring/RacePrefabs.h"
#include "scenes/wiring/SkinPreviews.h"
#include "scenes/wiring/StartupScene.h"
#include "scenes/wiring/TrackScenes.h"
#include "screens/LocalizationController.h"
#include "screens/TipTutorialView.h"
#include "screens/TutorialController.h"
#include "screens/TutorialView.h"
#include "screens/UpgradeTutorialView.h"

namespace {

// Registers the start-up and main scenes and assembles the main scene from controllers, screens
// and authored content. Registration only stores the builders; the options travel inside the main
// scene's builder until that scene is built. The builder then creates the objects in an order that
// matters: the screens come before the tutorial controller that looks up its views, scoring comes
// before the tutorial, and the developer tools come last. Content is taken from GameContent, which
// is expected to be loaded by then.
void AddBot(const GameSceneOptions& options) {
    auto* bot = GameObject::Create("Bot")->AddComponent<Bot>();
    if (options.isBotChoosing) {
        bot->choosers.push_back(std::make_unique<BotUpgradeChooser>());
        bot->choosers.push_back(std::make_unique<BotCollectChooser>());
    }
    bot->screenButtons = options.botScreenButtons;
    bot->settings = GameContent::Bot();
}

// After scoring, whose race count and balance it reads when it wakes.
void AddTutorialController(GameObject& object) {
    // The three lookups below search the objects that exist at this moment, so the screens must be
    // built first; a view created later would not be picked up.
    auto* tutorial = object.AddComponent<TutorialController>();
    tutorial->Configure(GameContent::Tutorial());
    tutorial->movementTutorialView = Object::FindFirstObjectByType<TutorialView>(true);
    tutorial->tipTutorialView = Object::FindFirstObjectByType<TipTutorialView>(true);
    tutorial->upgradeTutorialView = Object::FindFirstObjectByType<UpgradeTutorialView>(true);
}

void BuildMainScene(const GameSceneOptions& options) {
    GameObject* controllers = GameObject::Create("GameController");
    auto* game = controllers->AddComponent<GameController>();
    game->gameSettings = GameContent::Settings();
    game->levelStarted = &Assets::Get<GameEventArg>("levelStarted");
    // Game controller and any other user of Shared work on the same session object; only its
    // address is stored here.
    game->sessionState = &SessionState::Shared();
    // The start screen comes up as a track finishes loading: the renderer readies all that the
    // race can draw then, so no race frame waits on an upload or on the driver building a shader.
    game->GameStateChangedEvent().Add([](GameState from, GameState to) {
        // Only the step from Loading to Start passes. Coming to Start from another state, such as
        // Score, returns at once, as does a run with no scene renderer installed, where there is
        // nothing to warm up.
        if (from != GameState::Loading || to != GameState::Start || !SceneRenderer::IsInstalled()) return;
        SceneRenderer::WarmUp();
        UiRenderer::WarmUpGlyphs();
    });
    controllers->AddComponent<PauseAction>();
    GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    BuildMainScreens();

    auto* audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
    // The first call renders music and sounds together, so that cost falls here and the next line
    // only reads the finished list. Building the scene again reuses the same clips.
    audio->musicSetups = GameContent::Music();
    audio->soundSetups = GameContent::Sounds();
    AddTrackController(*GameObject::Create("TrackController"));
    AddCharacterController(*GameObject::Create("CharacterController"));
    AddEffectController(*GameObject::Create("EffectController"));
    GameObject::Create("FogController")->AddComponent<FogController>();
    RacePrefabs::AddPhysicsController(*GameObject::Create("PhysicsController"));
    OpponentField::AddOpponentController(*GameObject::Create("OpponentController"));
    AddPlayerController(*GameObject::Create("PlayerController"));
    AddCameraController(*GameObject::Create("CameraController"));
    BuildSkinPreviews();
    // The choosers and the button list matter only when the bot drives; without it, isBotChoosing
    // and botScreenButtons have no effect.
    if (options.isBotDriving) AddBot(options);
    ProgressionControllers::AddScoreController(*GameObject::Create("ScoreController"));
    ProgressionControllers::AddTaskController(*GameObject::Create("TaskController"));
    AddTutorialController(*GameObject::Create("TutorialController"));
    BuildAnalytics();
    BuildNoInternetHUD();
    // Last, so the game controller has loaded the progress and the authored tuning it adjusts.
    if (options.isDevToolsEnabled) GameObject::Create("DebugController")->AddComponent<DebugController>();
}

}  // namespace

void RegisterGameScenes(const GameSceneOptions& options) {
    SceneManager::RegisterScene(0, "Startup", BuildStartupScene);
    // The options are captured by value because the builder runs after this function has returned.
    // With the default argument the caller's object is a temporary that is gone by then, and a
    // captured reference would dangle.
    SceneManager::RegisterScene(GameController::MainSceneIndexOffset, "Main", [options](Scene&) { BuildMainScene(options); });
}
